// Cross-checks of the library's big tables against each other and against the IDE's
// instruction-code map: copying errors show without restating the tables. Also the help
// topics of the instructions.

#include "addrcheck/AddrCheckExports.h"
#include "addrcheck/ElemHelp.h"
#include "addrcheck/OperandRules.h"
#include "addrcheck/RegisterMap.h"
#include "common/InstructionCodes.h"

#include <QSet>
#include <QtTest>

namespace {

// The only non-name entries a kind list may hold; anything else is a copying error.
const QStringList kCompositeEntries = {"D.", "V.", "Z.", "TV.", "CV.", "AI.", "AO.", "KX",
                                       "KY", "KS",  "KM", "KC", "KT", "CV32"};
// Tails stripped from a list to reduce it to its base text; each begins with a comma.
const QString kGroupSuffix = QStringLiteral(",KM,KS,KX,KY,KC,KT");
const QString kResultSuffix = QStringLiteral(",KM,KS,KY,KC,KT");
const QString kBitSuffix = QStringLiteral(",D.,V.,Z.");

// Codes that have a help page but no mnemonic.
const QSet<quint32> kNoMnemonic = {9906, 10516, 10542, 10543};

} // namespace

class TestAddrcheckTables : public QObject
{
    Q_OBJECT

private slots:
    // The entry check below looks names up in g_mapRegsMap, which must be filled first.
    void initTestCase() { initRegMap(); }

    // Every allowed-kind list: known entries, no repeats, register names first, one suffix at
    // most, widths 2 or 4; 47 base texts and 60 lists in all.
    void kindListsAreWellFormed()
    {
        // Sets so the two totals count distinct texts, not rows.
        QSet<QString> lists, bases;
        // Scans every 16-bit code. The family is code / 50, so family 211 covers codes 10550 to
        // 10599.
        for (quint32 code = 0; code < 0x10000; ++code) {
            if (!isCheckedFamily(code / 50))
                continue;
            for (const OperandRule &rule : operandRules(code)) {
                // Rules with a special test carry no kind list to check and may only appear in
                // family 211.
                if (rule.special != SpecialTest::None) {
                    QCOMPARE(code / 50, 211u);
                    continue;
                }
                const QString where = QStringLiteral("code %1 list %2").arg(code).arg(rule.list);
                QVERIFY2(rule.width == 2 || rule.width == 4, qPrintable(where));
                const QStringList entries = rule.list.split(QLatin1Char(','));
                // A set of the entries the same size as the list means no entry repeats.
                QVERIFY2(QSet<QString>(entries.begin(), entries.end()).size() == entries.size(),
                         qPrintable(where));
                // Once a composite entry has been seen, a later register name fails. This matches
                // checkReg, which stops matching names at the first composite entry.
                bool composite = false;
                for (const QString &e : entries) {
                    const bool isName = g_mapRegsMap.contains(e);
                    QVERIFY2(isName || kCompositeEntries.contains(e), qPrintable(where));
                    QVERIFY2(!(composite && isName), qPrintable(where));
                    composite = composite || !isName;
                }
                lists.insert(rule.list);
                QString base = rule.list;
                // Each tail is tried once in this order and chopped if it ends the list. The base
                // is what remains, and the count of distinct bases is pinned below.
                for (const QString &suffix : {kGroupSuffix, kResultSuffix, kBitSuffix})
                    if (base.endsWith(suffix))
                        base.chop(suffix.size());
                bases.insert(base);
            }
        }
        QCOMPARE(bases.size(), 47);
        QCOMPARE(lists.size(), 60);
    }

    // Every instruction of a checked family has rows, except TEST (not checked) and PSTOP.
    void everyNamedInstructionHasRules()
    {
        // The map goes from mnemonic to instruction code. Only the low 16 bits key the operand
        // rules, so those are checked.
        const OrderMap &map = standardOrderMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            const quint32 low = quint32(it.value()) & 0xFFFF;
            QVERIFY(isCheckedFamily(low / 50));
            if (low == 10207 || low == 10525)
                continue;
            QVERIFY2(!operandRules(low).isEmpty(), qPrintable(it.key()));
        }
    }

    // Help topics must be strictly ascending by code and therefore unique. A topic without a
    // mnemonic must be listed in kNoMnemonic and have a code the map never uses. One with a
    // mnemonic must map to exactly its code.
    void helpTopicsAgreeWithInstructionCodes()
    {
        const OrderMap &map = standardOrderMap();
        QSet<QString> pages;
        QSet<quint32> codes;
        for (int i = 0; i < kElemHelpTopicCount; ++i) {
            const ElemHelpTopic &t = kElemHelpTopics[i];
            QVERIFY(!codes.contains(t.code));
            codes.insert(t.code);
            pages.insert(QLatin1String(t.page));
            if (i > 0)
                QVERIFY(kElemHelpTopics[i - 1].code < t.code);
            const QString mnemonic = QLatin1String(t.mnemonic);
            if (mnemonic.isEmpty()) {
                QVERIFY(kNoMnemonic.contains(t.code));
                QVERIFY(!map.values().contains(int(t.code)));
            } else {
                QVERIFY2(map.contains(mnemonic), t.mnemonic);
                QCOMPARE(quint32(map.value(mnemonic)), t.code);
            }
        }
        // 156 codes share 141 pages; for example, 10504, 10505, 10513 and 10514 all use PLSR.
        QCOMPARE(codes.size(), 156);
        QCOMPARE(pages.size(), 141);
        QSet<QString> all = pages;
        // Compare pages and the fallback OrderSys are added, and the distinct total of 148 pins
        // how many new page names they bring.
        for (const char *p : kCompareHelpPages)
            all.insert(QLatin1String(p));
        all.insert(QStringLiteral("OrderSys"));
        QCOMPARE(all.size(), 148);
    }

    void elemHelp_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<int>("type");
        QTest::addColumn<uint>("op");
        QTest::addColumn<QString>("topic");
        // Wraps each page name in the topic form "::/<page>.htm".
        auto row = [](const char *name, uint code, int type, uint op, const char *page) {
            QTest::newRow(name) << code << type << op << QStringLiteral("::/%1.htm").arg(page);
        };
        // OrderSys is the page returned whenever nothing matches.
        row("nothing", 0, 0, 0, "OrderSys");
        // For type 4 the page follows the operator alone, so code 51 gives the same page as 201.
        // Operators 6 and 0xFFFFFFFF fall back, as does code 201 with type 0.
        row("compare GE", 201, 4, 2, "CMPOP_GE");
        row("compare GE any code", 51, 4, 2, "CMPOP_GE");
        row("compare L", 327883, 4, 5, "CMPOP_L");
        row("compare operator 6", 201, 4, 6, "OrderSys");
        row("compare operator -1", 201, 4, 0xFFFFFFFFu, "OrderSys");
        row("compare code, other type", 201, 0, 0, "OrderSys");
        // For LD the operator is ignored, but 65587 (65536 + 51) falls back, so the full code is
        // compared.
        row("LD", 51, 1, 0, "A_INPUT");
        row("LD operator ignored", 51, 1, 3, "A_INPUT");
        row("LD with high bits", 65587, 1, 0, "OrderSys");
        row("SQRT", 9955, 199, 0, "F32CALC_SORT");
        row("SETIM", 9654, 193, 0, "OCIOL_SETIMME");
        row("SET", 9653, 193, 0, "OCOIL_SET");
        row("DPLSR", 10504, 210, 0, "PLSR");
        row("DPLSRD", 10505, 210, 0, "PLSR");
        row("PLSR", 10513, 210, 0, "PLSR");
        row("PLSRD", 10514, 210, 0, "PLSR");
        row("DZRND", 10526, 210, 0, "ZRN");
        // STL, CAM and 10529 have no page and fall back.
        row("STL", 10208, 204, 0, "OrderSys");
        row("CAM", 10553, 211, 0, "OrderSys");
        row("10529", 10529, 210, 0, "OrderSys");
        // 9906 has a page but no mnemonic, as kNoMnemonic lists.
        row("9906", 9906, 198, 0, "MV_BLKMOV_BLK");
        row("FMOVD", 10619, 212, 0, "ASSIST_FMOV_DW");
        row("REV", 10652, 213, 0, "FREE_REV");
    }

    void elemHelp()
    {
        QFETCH(uint, code);
        QFETCH(int, type);
        QFETCH(uint, op);
        QTEST(getElemHelp(code, type, op), "topic");
    }
};

QTEST_GUILESS_MAIN(TestAddrcheckTables)
#include "tst_addrcheck_tables.moc"
