// The huge-page heap setting: what the program sets GLIBC_TUNABLES to before it starts itself
// again. A value that names the setting (its own after the restart) means no restart.
#include <QtTest>

#include "common/HugePageHeap.h"

class tst_hugepageheap : public QObject
{
    Q_OBJECT
private slots:
    void tunables_data();
    void tunables();
};

void tst_hugepageheap::tunables_data()
{
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<bool>("unset");
    QTest::addColumn<QByteArray>("wanted");
    QTest::newRow("unset") << QByteArray() << true << QByteArray("glibc.malloc.hugetlb=1");
    QTest::newRow("empty") << QByteArray("") << false << QByteArray("glibc.malloc.hugetlb=1");
    QTest::newRow("other tunables kept")
        << QByteArray("glibc.malloc.arena_max=2") << false
        << QByteArray("glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1");
    // The user's own choice stands, off included; and a restarted program has it set.
    QTest::newRow("turned off") << QByteArray("glibc.malloc.hugetlb=0") << false << QByteArray();
    QTest::newRow("already set")
        << QByteArray("glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1") << false << QByteArray();
}

void tst_hugepageheap::tunables()
{
    QFETCH(QByteArray, current);
    QFETCH(bool, unset);
    QFETCH(QByteArray, wanted);
    QCOMPARE(QByteArray::fromStdString(tunablesWithHugePages(unset ? nullptr : current.constData())),
             wanted);
}

QTEST_GUILESS_MAIN(tst_hugepageheap)
#include "tst_hugepageheap.moc"
