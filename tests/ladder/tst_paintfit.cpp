// Fitting of box lines, titles and contact texts into their room: the operand stays whole
// while the line gives way in order (condensed, label shortened, label dropped, operand
// condensed, smaller), a text too tall for its rows made smaller, and the font cap for tall
// settings.

#include <QtTest>

#include <QFontMetrics>

#include "ladder/PaintFit.h"

using namespace LadderPaint;

namespace {

int widthIn(const QFont &font, const QString &text) { return QFontMetrics(font).horizontalAdvance(text); }

QFont at(const QFont &font, int stretch)
{
    QFont f = font;
    f.setStretch(stretch);
    return f;
}

} // namespace

class tst_paintfit : public QObject
{
    Q_OBJECT

    QFont m_font{QStringLiteral("DejaVu Sans"), 10};

private slots:
    void splitLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("data");
        QTest::newRow("labelled") << "OUT:D0(D1)" << "OUT:" << "D0(D1)";
        QTest::newRow("timer set value") << "SV = K100" << "SV = " << "K100";
        QTest::newRow("no label") << "TV5" << "" << "TV5";
        QTest::newRow("missing operand") << " ????" << "" << " ????";
        QTest::newRow("label only") << "LBL:" << "" << "LBL:";
        QTest::newRow("chinese label") << QStringLiteral("脉冲输出数:K10") << QStringLiteral("脉冲输出数:") << "K10";
        QTest::newRow("value after operand") << "IN:D0=-5" << "IN:" << "D0=-5";
        QTest::newRow("full-width colon") << QStringLiteral("起始地址：D0") << QStringLiteral("起始地址：") << "D0";
    }
    void splitLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, label);
        QFETCH(QString, data);
        const BoxLine parts = splitBoxLine(line);
        QCOMPARE(parts.label, label);
        QCOMPARE(parts.data, data);
        QCOMPARE(shortenedLabel(QStringLiteral("Pulses:")), QStringLiteral("Pul…:"));
        QCOMPARE(shortenedLabel(QStringLiteral("OUT:")), QStringLiteral("OUT:"));
    }

    // The room of each row is where the line just fits in the form the row names, so a
    // step taken too early or too late shows.
    void boxLineGivesWayInOrder_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("form");   // whole, condensed, short, data, narrow, smaller
        for (const char *line : {"Pulses:K2147483647", "Frequency:D7000(D7001)", "SV = K32767"})
            for (const char *form : {"whole", "condensed", "short", "data", "narrow", "smaller"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(line, form))) << line << form;
    }
    void boxLineGivesWayInOrder()
    {
        QFETCH(QString, line);
        QFETCH(QString, form);
        const BoxLine parts = splitBoxLine(line);
        const QString shorter = shortenedLabel(parts.label) + parts.data;
        const QMap<QString, int> rooms{
            {"whole", widthIn(m_font, line)},
            {"condensed", widthIn(at(m_font, 85), line)},
            {"short", widthIn(at(m_font, 80), shorter)},
            {"data", widthIn(at(m_font, 80), parts.data)},
            {"narrow", widthIn(at(m_font, 70), parts.data)},
            {"smaller", widthIn(at(m_font, 70), parts.data) * 2 / 3}};
        const int room = rooms.value(form);
        const FittedText fitted = fitBoxLine(line, m_font, room);
        QVERIFY2(widthIn(fitted.font, fitted.text) <= room,
                 qPrintable(QStringLiteral("%1 wide, room %2").arg(widthIn(fitted.font, fitted.text)).arg(room)));
        QVERIFY2(fitted.text.endsWith(parts.data), qPrintable(fitted.text));
        QVERIFY(!fitted.text.contains(QChar(0x2026)) || form == QLatin1String("short"));
        const QString expected = form == QLatin1String("whole") || form == QLatin1String("condensed")
            ? line : form == QLatin1String("short") ? shorter : parts.data;
        QCOMPARE(fitted.text, expected);
        QCOMPARE(fitted.font.stretch() == QFont::Unstretched || fitted.font.stretch() == 100,
                 form == QLatin1String("whole"));
        QCOMPARE(fitted.font.stretch() >= 80, form != QLatin1String("narrow") && form != QLatin1String("smaller"));
        QCOMPARE(QFontInfo(fitted.font).pixelSize() < QFontInfo(m_font).pixelSize(),
                 form == QLatin1String("smaller"));
    }

    // Titles and mnemonics keep every character: condensed, then smaller.
    void wholeTextCondensesThenShrinks_data()
    {
        QTest::addColumn<int>("percent");   // of the text's width the room gives
        QTest::addColumn<bool>("smaller");
        QTest::newRow("fits") << 100 << false;
        QTest::newRow("condensed") << 80 << false;
        QTest::newRow("smaller") << 50 << true;
    }
    void wholeTextCondensesThenShrinks()
    {
        QFETCH(int, percent);
        QFETCH(bool, smaller);
        const QFont mark(QStringLiteral("DejaVu Sans"), 15);
        const QString text = QStringLiteral("W>=");
        const int room = widthIn(mark, text) * percent / 100;
        const FittedText fitted = fitWhole(text, mark, room);
        QCOMPARE(fitted.text, text);
        QVERIFY(widthIn(fitted.font, fitted.text) <= room);
        QCOMPARE(QFontInfo(fitted.font).pixelSize() < QFontInfo(mark).pixelSize(), smaller);
    }

    // A text too tall for the rows a frame leaves it keeps every character in a smaller size;
    // one low enough keeps its font. The glyphs are those of the text in the font it comes in.
    void heightGivesWaySmaller_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("less");   // pixels fewer than the glyphs need
        QTest::addColumn<bool>("smaller");
        QTest::newRow("fits") << "D7000(D7001)" << 0 << false;
        QTest::newRow("parentheses") << "D7000(D7001)" << 2 << true;
        QTest::newRow("descender") << "Segments:K0" << 1 << true;
        QTest::newRow("digits") << "K2147483647" << 3 << true;
    }
    void heightGivesWaySmaller()
    {
        QFETCH(QString, text);
        QFETCH(int, less);
        QFETCH(bool, smaller);
        const FittedText line = fitBoxLine(text, m_font, 1000);
        QCOMPARE(line.glyphs, QFontMetrics(line.font).tightBoundingRect(text));
        const int height = line.glyphs.height() - less;
        const FittedText fitted = fitHeight(line, height);
        QCOMPARE(fitted.text, text);
        QVERIFY2(fitted.glyphs.height() <= height, qPrintable(QString::number(fitted.glyphs.height())));
        QCOMPARE(fitted.glyphs, QFontMetrics(fitted.font).tightBoundingRect(text));
        QCOMPARE(QFontInfo(fitted.font).pixelSize() < QFontInfo(m_font).pixelSize(), smaller);
    }

    void fontCap_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("maxPixelSize");
        QTest::addColumn<int>("pixelSize");   // of the capped font
        QTest::newRow("default kept") << 10 << 14 << 13;
        QTest::newRow("largest capped") << 16 << 14 << 14;
        QTest::newRow("smallest kept") << 6 << 14 << 8;
        QTest::newRow("zoomed out") << 10 << 9 << 9;
    }
    void fontCap()
    {
        QFETCH(int, pointSize);
        QFETCH(int, maxPixelSize);
        QFETCH(int, pixelSize);
        const QFont capped = fontCappedTo(QFont(QStringLiteral("DejaVu Sans"), pointSize), maxPixelSize);
        QCOMPARE(QFontInfo(capped).pixelSize(), pixelSize);
    }
};

QTEST_MAIN(tst_paintfit)
#include "tst_paintfit.moc"
