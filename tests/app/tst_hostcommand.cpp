// Command blocks from the host: how a block is taken apart, the project names that commands
// carry, and what a debug line may show of a block or message.

#include "app/HostCommand.h"
#include "funcblocks/MacroBuildInput.h"

#include <QtTest>

// Covers three helpers: parseHostCommand, which splits a block into a code and two fields; the
// project-name functions, which turn a field into a name and decide whether it may be used; and
// hostLogText, which gives what may be logged of a block.
class TestHostCommand : public QObject
{
    Q_OBJECT

private slots:
    // The rows expect a four-byte code followed by up to two fields, each a four-digit decimal
    // length and that many bytes: "ZEL10016D:\\work\\demo.bin0006HMK102" gives ZEL1, the 16 bytes
    // of the path, then the 6 bytes HMK102.
    void takesBlocksApart_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");

        // With a 1000-byte first field the whole block has 4 + 4 + 1000 + 4 + 12 = 1024 bytes.
        const QByteArray path(1000, 'p');
        QTest::newRow("open with path and model")
            << QByteArray("ZEL10016D:\\work\\demo.bin0006HMK102") << QByteArray("ZEL1")
            << QByteArray("D:\\work\\demo.bin") << QByteArray("HMK102");
        QTest::newRow("one field") << QByteArray("ZEL60006HMK102") << QByteArray("ZEL6")
                                   << QByteArray("HMK102") << QByteArray();
        QTest::newRow("code alone") << QByteArray("ZEL2") << QByteArray("ZEL2") << QByteArray()
                                    << QByteArray();
        QTest::newRow("shorter than a code") << QByteArray("ZE") << QByteArray("ZE")
                                             << QByteArray() << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("bytes after the fields") << QByteArray("ZEL70004demo0002abXYZ")
                                                << QByteArray("ZEL7") << QByteArray("demo")
                                                << QByteArray("ab");
        QTest::newRow("two commands in one block") << QByteArray("ZEL2ZEL3") << QByteArray("ZEL2")
                                                   << QByteArray() << QByteArray();
        QTest::newRow("zero first length") << QByteArray("ZEL100000003abc") << QByteArray("ZEL1")
                                           << QByteArray() << QByteArray("abc");
        // A length with any non-digit, whether a letter, a sign, a blank or a NUL, leaves both
        // fields empty, as the rows below show.
        QTest::newRow("letter in a length") << QByteArray("ZEL700x5abcde") << QByteArray("ZEL7")
                                            << QByteArray() << QByteArray();
        QTest::newRow("negative length") << QByteArray("ZEL1-001abc0003xyz")
                                         << QByteArray("ZEL1") << QByteArray() << QByteArray();
        QTest::newRow("signed length") << QByteArray("ZEL1+003abc0003xyz") << QByteArray("ZEL1")
                                       << QByteArray() << QByteArray();
        QTest::newRow("blank in a length") << QByteArray("ZEL1 003abc") << QByteArray("ZEL1")
                                           << QByteArray() << QByteArray();
        QTest::newRow("length cut short") << QByteArray("ZEL1001") << QByteArray("ZEL1")
                                          << QByteArray() << QByteArray();
        // A first field that parsed stays even when the second length is cut short.
        QTest::newRow("second length cut short") << QByteArray("ZEL10001a00")
                                                 << QByteArray("ZEL1") << QByteArray("a")
                                                 << QByteArray();
        // A field longer than the bytes left is cut to what remains, so "0100short" gives "short".
        QTest::newRow("first field past the end") << QByteArray("ZEL10100short")
                                                  << QByteArray("ZEL1") << QByteArray("short")
                                                  << QByteArray();
        QTest::newRow("second field past the end") << QByteArray("ZEL10001a0009xy")
                                                   << QByteArray("ZEL1") << QByteArray("a")
                                                   << QByteArray("xy");
        // The rows with a NUL match the block ending at its first NUL byte: here six bytes are
        // asked for, but only "ab" is left before the NUL.
        QTest::newRow("NUL in a field") << QByteArray("ZEL10006ab\0cdef0002xy", 21)
                                        << QByteArray("ZEL1") << QByteArray("ab") << QByteArray();
        QTest::newRow("NUL in the code") << QByteArray("ZE\0L20000", 9) << QByteArray("ZE")
                                         << QByteArray() << QByteArray();
        QTest::newRow("NUL in a length") << QByteArray("ZEL100\0" "4demo", 12)
                                         << QByteArray("ZEL1") << QByteArray() << QByteArray();
        QTest::newRow("longest open: 1024 bytes")
            << QByteArray("ZEL11000" + path + "0012HMK102abcdef") << QByteArray("ZEL1") << path
            << QByteArray("HMK102abcdef");
        // Field bytes come back exactly as they were; decoding text happens later, in hostText.
        QTest::newRow("raw bytes kept") << QByteArray("ZEL70004\xb5\xe7\xbb\xfa")
                                        << QByteArray("ZEL7") << QByteArray("\xb5\xe7\xbb\xfa")
                                        << QByteArray();
    }

    // Each row's code and both fields are compared byte for byte.
    void takesBlocksApart()
    {
        QFETCH(QByteArray, block);
        const HostCommand command = parseHostCommand(block);
        QTEST(command.code, "code");
        QTEST(command.first, "first");
        QTEST(command.second, "second");
    }

    // The name a "ZEL1" path or a "ZEL7" field gives, and whether it may become part of a file
    // path: one file-name component, nothing that leaves the project folders.
    void projectNamesOfCommands_data()
    {
        // In the path rows the name is the last part after either separator with its last four
        // characters dropped once it has at least four, e.g. "c.bin" gives "c", "abcd" gives "",
        // and "x.b" stays whole.
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("backslash path") << QByteArray("ZEL10016D:\\work\\demo.bin0006HMK102")
                                        << "demo" << true;
        QTest::newRow("slash path") << QByteArray("ZEL10016D:/work/demo.bin") << "demo" << true;
        QTest::newRow("bare file") << QByteArray("ZEL10008demo.bin") << "demo" << true;
        QTest::newRow("short last part kept whole") << QByteArray("ZEL10008D:\\w\\x.b") << "x.b"
                                                    << true;
        QTest::newRow("four characters") << QByteArray("ZEL10009D:\\w\\abcd") << "" << false;
        QTest::newRow("trailing separator") << QByteArray("ZEL10008D:\\work\\") << "" << false;
        QTest::newRow("mixed separators") << QByteArray("ZEL10009a\\b/c.bin") << "c" << true;
        QTest::newRow("slash after backslash") << QByteArray("ZEL10012a\\b/../x.bin") << "x"
                                               << true;
        QTest::newRow("backslash after slash") << QByteArray("ZEL10009a/b\\c.bin") << "c" << true;
        // "...bin" leaves "..", which is refused as a component even though it contains no
        // separator.
        QTest::newRow("dots left") << QByteArray("ZEL10009D:\\...bin") << ".." << false;
        // GBK bytes as python3's codec gives them: 电机 b5e7bbfa, 工程 b9a4b3cc.
        QTest::newRow("GBK path") << QByteArray("ZEL10011D:\\\xb5\xe7\xbb\xfa.bin") << "电机"
                                  << true;
        QTest::newRow("new project") << QByteArray("ZEL70004demo") << "demo" << true;
        QTest::newRow("new project in GBK") << QByteArray("ZEL70004\xb9\xa4\xb3\xcc") << "工程"
                                            << true;
        // A colon passes the component check; an empty name, ".", "..", and any slash or backslash
        // do not.
        QTest::newRow("new project with a colon") << QByteArray("ZEL70003a:b") << "a:b" << true;
        QTest::newRow("new project empty") << QByteArray("ZEL70000") << "" << false;
        QTest::newRow("new project dot") << QByteArray("ZEL70001.") << "." << false;
        QTest::newRow("new project dot dot") << QByteArray("ZEL70002..") << ".." << false;
        QTest::newRow("new project slash") << QByteArray("ZEL70007../evil") << "../evil" << false;
        QTest::newRow("new project backslash") << QByteArray("ZEL70003a\\b") << "a\\b" << false;
    }

    void projectNamesOfCommands()
    {
        QFETCH(QByteArray, block);
        const HostCommand command = parseHostCommand(block);
        // hostText turns the raw field bytes into a string, which is how the GBK rows reach their
        // Chinese names.
        const QString text = hostText(command.first);
        // Only open-project commands go through projectNameFromHostPath; in the ZEL7 rows the
        // expected name is the decoded field unchanged.
        const QString name = command.code == HostCode::OpenProject
            ? projectNameFromHostPath(text)
            : text;
        QTEST(name, "name");
        QTEST(isFileNameComponent(name), "accepted");
    }

    void logTextShowsCodeAndLengthOnly_data()
    {
        // Each row expects only a quoted code and the total byte count, so later bytes, like the
        // eight after the code in the project stream row, never appear in a log.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");

        QTest::newRow("project stream")
            << QByteArray("ZELC\x78\x56\x34\x12password", 16) << "\"ZELC\" (16 bytes)";
        QTest::newRow("closing") << QByteArray(HostCode::Closed) << "\"ENDZEL\" (6 bytes)";
        QTest::newRow("open command") << QByteArray("ZEL10008demo.bin") << "\"ZEL1\" (16 bytes)";
        QTest::newRow("empty") << QByteArray() << "\"\" (0 bytes)";
        // Seven bytes, of which the first four are shown: printable letters stay, while the quote,
        // the backslash and unprintable bytes appear as lower-case \x escapes; the six-byte
        // closing row shows its whole code.
        QTest::newRow("unprintable code") << QByteArray("\x01\"\\a\xffzz") << "\"\\x01\\x22\\x5ca\" (7 bytes)";
    }

    void logTextShowsCodeAndLengthOnly()
    {
        QFETCH(QByteArray, bytes);
        QTEST(hostLogText(bytes), "text");
    }
};

// QTEST_APPLESS_MAIN creates no application object, since nothing here needs one.
QTEST_APPLESS_MAIN(TestHostCommand)
#include "tst_hostcommand.moc"
