// The program's start again with huge pages asked for: when it starts again, and that a start
// through the real call arrives with the tunable where the kernel asks for it. A program of
// its own, as the call starts it again.

#include <QTest>
#include <fstream>
#include <iterator>
#include <string>

#include "ui/huge_pages.hpp"

namespace {

std::string kernelMode() {
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

class HugePagesTest : public QObject {
    Q_OBJECT

private slots:
    void startsAgainOnlyWhereAskingHelps_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("tunables");  // "-": none set
        QTest::addColumn<bool>("again");
        const QString madvise = "always [madvise] never\n";
        QTest::newRow("madvise, no tunables") << madvise << "-" << true;
        QTest::newRow("madvise, other tunables")
            << madvise << "glibc.malloc.tcache_count=0" << true;
        QTest::newRow("madvise, already asked") << madvise << "glibc.malloc.hugetlb=1" << false;
        QTest::newRow("madvise, user said no") << madvise << "glibc.malloc.hugetlb=0" << false;
        QTest::newRow("always") << "[always] madvise never\n"
                                << "-" << false;
        QTest::newRow("never") << "always madvise [never]\n"
                               << "-" << false;
        QTest::newRow("no such file") << ""
                                      << "-" << false;
    }
    void startsAgainOnlyWhereAskingHelps() {
        QFETCH(QString, mode);
        QFETCH(QString, tunables);
        QFETCH(bool, again);
        const std::string set = tunables.toStdString();
        QCOMPARE(bazolit::startAgainForHugePages(mode.toStdString(),
                                                 tunables == "-" ? nullptr : set.c_str()),
                 again);
    }

    void addsTheTunableToTheUsersOwn() {
        QCOMPARE(bazolit::withHugePages(nullptr), std::string("glibc.malloc.hugetlb=1"));
        QCOMPARE(bazolit::withHugePages(""), std::string("glibc.malloc.hugetlb=1"));
        QCOMPARE(bazolit::withHugePages("glibc.malloc.tcache_count=0"),
                 std::string("glibc.malloc.tcache_count=0:glibc.malloc.hugetlb=1"));
    }

    // main below went through startWithHugePages before these tests ran.
    void arrivesWithTheTunableWhereTheKernelAsks() {
        const char* tunables = std::getenv("GLIBC_TUNABLES");
        const std::string now = tunables != nullptr ? tunables : "";
        if (kernelMode().find("[madvise]") == std::string::npos)
            QVERIFY(now.find("glibc.malloc.hugetlb=1") == std::string::npos);
        else
            QVERIFY(now.find("glibc.malloc.hugetlb=1") != std::string::npos);
    }
};

int main(int argc, char** argv) {
    bazolit::startWithHugePages(argv);
    HugePagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_huge_pages.moc"
