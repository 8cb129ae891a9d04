// The layers below the windows: common/ and ladder/ include nothing from app/, editor/,
// project/, link/ or online/. What the model needs of the IDE reaches it through seams of its
// own layer (the prompt service, the address-library binding, the ladder canvas and the
// workspace the main window installs). Record headers of settings/, funcblocks/, motion/ and
// tools/ may be included.
#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QStringList kUpperFolders = {"app", "editor", "project", "link", "online"};

// The include lines of a source text that name a file of an upper folder, "line: text" each.
QStringList upwardIncludes(const QString &text)
{
    static const QRegularExpression include(
        QStringLiteral("^\\s*#\\s*include\\s*[<\"](?:\\.\\./)*([A-Za-z_]+)/"));
    QStringList found;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = include.match(lines.at(i));
        if (m.hasMatch() && kUpperFolders.contains(m.captured(1)))
            found << QStringLiteral("%1: %2").arg(i + 1).arg(lines.at(i).trimmed());
    }
    return found;
}

} // namespace

class TestLayering : public QObject
{
    Q_OBJECT
private slots:
    void findsUpwardIncludes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("upward");
        QTest::newRow("editor") << "#include \"editor/QPaintrArea.h\"" << true;
        QTest::newRow("app, angle brackets") << "#  include <app/MainWindow.h>" << true;
        QTest::newRow("relative link") << "#include \"../link/LinkGlobals.h\"" << true;
        QTest::newRow("project") << "\t#include \"project/ProjectGlobals.h\"" << true;
        QTest::newRow("online") << "#include \"online/MonitorTables.h\"" << true;
        QTest::newRow("own layer") << "#include \"ladder/LadderCanvas.h\"" << false;
        QTest::newRow("record header") << "#include \"settings/ModbusTableList.h\"" << false;
        QTest::newRow("Qt") << "#include <QWidget>" << false;
        QTest::newRow("comment") << "// #include \"app/MainWindow.h\"" << false;
        QTest::newRow("folder-like file") << "#include \"applied/X.h\"" << false;
    }
    void findsUpwardIncludes()
    {
        QFETCH(QString, line);
        QFETCH(bool, upward);
        const QString text = QStringLiteral("#pragma once\n") + line + QStringLiteral("\n");
        const QStringList found = upwardIncludes(text);
        QCOMPARE(found.size(), upward ? 1 : 0);
        if (upward)
            QVERIFY(found.first().startsWith(QStringLiteral("2: ")));
    }

    void lowerLayersIncludeNothingAbove_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("common") << "common";
        QTest::newRow("ladder") << "ladder";
    }
    void lowerLayersIncludeNothingAbove()
    {
        QFETCH(QString, folder);
        const QString root = qEnvironmentVariable("LADDER_SOURCE_DIR");
        QVERIFY2(QFileInfo(root + "/" + folder).isDir(), qPrintable(root + "/" + folder));
        QStringList faults;
        int files = 0;
        QDirIterator it(root + "/" + folder, {"*.h", "*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            ++files;
            const QString relative = QDir(root).relativeFilePath(path);
            for (const QString &hit : upwardIncludes(QString::fromUtf8(file.readAll())))
                faults << relative + ":" + hit;
        }
        QVERIFY(files > 10);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestLayering)
#include "tst_layering.moc"
