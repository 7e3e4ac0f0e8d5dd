#pragma once
// Table rows are checked twice: against the engine and against the slow model. A row that
// the model passes shows that the model follows the written steps there, which is what
// makes its word count in the differential tests.
//
//   EXPECT_BOTH(Summa(row.sl1, row.sl2, row.osn), row.expected);
//
// expands to the same call on bazolit:: and on bazolit::model::.

#include <gtest/gtest.h>

#define EXPECT_BOTH(call, expected)                             \
    do {                                                        \
        EXPECT_EQ(::bazolit::call, expected) << "engine";       \
        EXPECT_EQ(::bazolit::model::call, expected) << "model"; \
    } while (false)
