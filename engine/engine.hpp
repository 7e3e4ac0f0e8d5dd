#pragma once
// The engine of Базолит: exact arithmetic and base conversion on numerals written as text.
// One include reaches every operation; all live in namespace bazolit, take their texts as
// std::string_view and return new std::string values. Nothing keeps state between calls.

#include "arith/magnitude.hpp"
#include "convert/conversion.hpp"
#include "numerals/compare.hpp"
#include "numerals/numeral.hpp"
#include "signed/signed_ops.hpp"
