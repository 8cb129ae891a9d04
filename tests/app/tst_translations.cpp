// The translations compiled into the program: the English one, the empty Chinese one and Qt's
// own Chinese texts, loaded the way a language switch loads them into its one translator; and
// the English file against the program's texts: every Chinese text has English unless the list
// of texts kept Chinese names it, the English keeps the placeholders and mnemonics of its text,
// the file is what the translation tools make of the sources today, and no Chinese literal of
// the sources escapes the translation.

#include <QtTest>

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>

#include "support/ShownTexts.h"
#include "support/TranslationFile.h"

using namespace ladder_test;

namespace {

QString englishFile()
{
    return sourcePath(QStringLiteral("app/language/En.ts"));
}

QString keptFile()
{
    return sourcePath(QStringLiteral("tests/data/translations/kept_chinese.tsv"));
}

// "%1", "%2", ... of a text, sorted.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression arg(QStringLiteral("%\\d+"));
    QStringList found;
    for (auto it = arg.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

// "(&X)", "&X": a mnemonic, "&&" is none.
bool hasMnemonic(const QString &text)
{
    return QString(text).remove(QStringLiteral("&&")).contains(QLatin1Char('&'));
}

// The Chinese string literals of a C++ file, comments left out, escapes resolved.
QStringList chineseLiterals(const QString &code)
{
    QStringList out;
    enum { Code, Line, Block, String, Char } state = Code;
    QString current;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        const QChar next = i + 1 < code.size() ? code.at(i + 1) : QChar();
        switch (state) {
        case Code:
            if (c == QLatin1Char('/') && next == QLatin1Char('/'))
                state = Line;
            else if (c == QLatin1Char('/') && next == QLatin1Char('*'))
                state = Block;
            else if (c == QLatin1Char('"'))
                state = String, current.clear();
            else if (c == QLatin1Char('\''))
                state = Char;
            break;
        case Line:
            if (c == QLatin1Char('\n'))
                state = Code;
            break;
        case Block:
            if (c == QLatin1Char('*') && next == QLatin1Char('/'))
                state = Code, ++i;
            break;
        case Char:
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char('\''))
                state = Code;
            break;
        case String:
            if (c == QLatin1Char('\\')) {
                const QChar e = next;
                current += e == QLatin1Char('n') ? QChar('\n') : e == QLatin1Char('t') ? QChar('\t')
                         : e == QLatin1Char('r') ? QChar('\r') : e;
                ++i;
            } else if (c == QLatin1Char('"')) {
                state = Code;
                if (hasChinese(current))
                    out << current;
            } else {
                current += c;
            }
            break;
        }
    }
    return out;
}

// A title-case text in sentence case: every word but the first with a small first letter,
// unless it is written in capitals (PLC).
QString sentenceCase(QString text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    bool first = true;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!first && m.captured() != m.captured().toUpper())
            text[m.capturedStart()] = text.at(m.capturedStart()).toLower();
        first = false;
    }
    return text;
}

} // namespace

class tst_translations : public QObject
{
    Q_OBJECT

    QVector<TsEntry> m_entries;
    KeptChinese m_kept;

    bool isKept(const TsEntry &e) const
    {
        const QString context = e.comment.isEmpty() ? e.context : e.context + QLatin1Char('|') + e.comment;
        for (const KeptChinese::Row &row : m_kept.rows()) {
            if (row.kind != QLatin1String("kept") || row.context != context)
                continue;
            if (row.source == QLatin1String("*") || row.source == e.source
                || (row.source.endsWith(QLatin1Char('*')) && e.source.startsWith(row.source.chopped(1))))
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        m_entries = readTranslationFile(englishFile());
        QVERIFY2(!m_entries.isEmpty(), qPrintable(englishFile()));
        QString error;
        QVERIFY2(m_kept.load(keptFile(), englishFile(), &error), qPrintable(error));
    }

    void resourcesLoad()
    {
        QTranslator t;
        QVERIFY(t.load(QStringLiteral(":/language/language/En.qm"), QString(), QString(), QString()));
        QVERIFY(!t.isEmpty());
        QCOMPARE(t.language(), QStringLiteral("en_US"));

        // A load replaces what the translator held: the Chinese file leaves it empty.
        QVERIFY(t.load(QStringLiteral(":/language/language/Ch.qm"), QString(), QString(), QString()));
        QVERIFY(t.isEmpty());
        QCOMPARE(t.translate("MainWindow", "就绪"), QString());

        // Qt's texts are found under the name without ".qm", the suffix the translator adds.
        QVERIFY(QFile::exists(QStringLiteral(":/qt_zh_CN.qm")));
        QVERIFY(t.load(QStringLiteral(":/qt_zh_CN")));
        QCOMPARE(t.translate("QPlatformTheme", "OK"), QStringLiteral("确定"));
        QCOMPARE(t.translate("MainWindow", "就绪"), QString());
    }

    void english_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("disambiguation");
        QTest::addColumn<QString>("english"); // empty: no entry, the Chinese text stays
        QTest::newRow("menu") << "工程(&F)" << "" << "Project(&F)";
        QTest::newRow("action") << "新建工程(&N)..." << "" << "New Project(&N)...";
        QTest::newRow("status tip") << "新建工程" << "" << "New Project";
        QTest::newRow("own status tip") << "PLC读取" << "" << "PLC Read";
        QTest::newRow("tool bar") << "梯形图工具栏" << "" << "Ladder Toolbar";
        QTest::newRow("undo") << "撤销" << "" << "Undo";
        QTest::newRow("redo tip") << "恢复撤销操作" << "" << "Redo the undone operation";
        QTest::newRow("ready") << "就绪" << "" << "Ready";
        QTest::newRow("instruction list") << "指令表" << "" << "Instruction list";
        QTest::newRow("bad caption") << "程序名称错误！无法生成树形目录！" << ""
                                     << "Invalid program name; the project tree cannot be built!";
        QTest::newRow("menu entry") << "软元件初始化" << "" << "Element Initialization";
        QTest::newRow("tree item") << "软元件初始化" << "project tree" << "Element Initialization";
        QTest::newRow("palette root") << "指令" << "project tree" << "Instructions";
        QTest::newRow("category") << "中断指令" << "project tree" << "Interrupt";
        QTest::newRow("project dock") << "工程管理" << "" << "Project";
        QTest::newRow("clear error") << "清除报警" << "" << "Clear error";
        QTest::newRow("compiled box") << "编译成功" << "" << "Compiled successfully";
        // Texts that have no English.
        QTest::newRow("title") << "TORVANE Developer" << "" << "";
        QTest::newRow("cut") << "剪切(&X)" << "" << "";
        QTest::newRow("paste") << "粘贴(&V)" << "" << "";
        QTest::newRow("pulse menu") << "脉冲配置(&P)" << "" << "";
        QTest::newRow("project window") << "工程管理窗口" << "" << "";
        QTest::newRow("extension modules") << "查看扩展模块" << "" << "";
        QTest::newRow("interrupt group") << "中断子程序" << "project tree" << "";
        QTest::newRow("pid group") << "PID子程序" << "project tree" << "";
        QTest::newRow("variable table") << "元件变量表" << "project tree" << "";
        QTest::newRow("pulse category") << "脉冲输出指令" << "project tree" << "";
        QTest::newRow("description") << " (常开)" << "project tree" << "";
    }

    void english()
    {
        QFETCH(QString, source);
        QFETCH(QString, disambiguation);
        QFETCH(QString, english);
        QTranslator t;
        QVERIFY(t.load(QStringLiteral(":/language/language/En.qm")));
        QCoreApplication::installTranslator(&t);
        const QByteArray src = source.toUtf8();
        const QByteArray dis = disambiguation.toUtf8();
        const QString shown = QCoreApplication::translate("MainWindow", src.constData(),
                                                          dis.isEmpty() ? nullptr : dis.constData());
        QCoreApplication::removeTranslator(&t);
        QCOMPARE(shown, english.isEmpty() ? source : english);
    }

    // The compiled file holds every finished entry of the source file, and nothing else: each
    // looks up to its English. The counts are printed as the measure of coverage.
    void compiledFileMatchesSource()
    {
        QTranslator t;
        QVERIFY(t.load(QStringLiteral(":/language/language/En.qm"), QString(), QString(), QString()));
        QSet<QString> contexts;
        int entries = 0;
        QStringList wrong;
        for (const TsEntry &e : std::as_const(m_entries)) {
            const QByteArray c = e.context.toUtf8(), s = e.source.toUtf8(), d = e.comment.toUtf8();
            const QString found = t.translate(c.constData(), s.constData(),
                                              d.isEmpty() ? nullptr : d.constData());
            if (e.finished) {
                ++entries;
                contexts.insert(e.context);
                if (found != e.english)
                    wrong << e.key() + QStringLiteral(" -> ") + found;
            } else if (!found.isEmpty()) {
                wrong << e.key() + QStringLiteral(" unfinished but compiled");
            }
        }
        QSet<QString> allContexts;
        for (const TsEntry &e : std::as_const(m_entries))
            allContexts.insert(e.context);
        qInfo("English translation: %d entries in %d contexts (the file holds %d texts in %d "
              "contexts)", entries, int(contexts.size()), int(m_entries.size()),
              int(allContexts.size()));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // Every Chinese text of the program has English, unless the list of texts kept Chinese
    // names it; a text the list keeps has no English.
    void everyChineseTextHasEnglish()
    {
        QStringList missing, keptButTranslated;
        for (const TsEntry &e : std::as_const(m_entries)) {
            const bool kept = isKept(e);
            if (kept && e.finished)
                keptButTranslated << e.key();
            else if (!kept && !e.finished && hasChinese(e.source))
                missing << e.key();
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no English for:\n") + missing.join(QLatin1Char('\n'))));
        QVERIFY2(keptButTranslated.isEmpty(), qPrintable(QStringLiteral("kept Chinese but translated:\n")
                                                         + keptButTranslated.join(QLatin1Char('\n'))));
    }

    // Each row of the list names a text of the program (the rows of a project tree built in
    // English are looked up by the tree builder, which the translation tools do not see).
    void keptRowsNameProgramTexts()
    {
        QSet<QString> contexts, sources;
        for (const TsEntry &e : std::as_const(m_entries)) {
            contexts.insert(e.context);
            sources.insert(e.context + QLatin1Char('|') + e.source);
        }
        QStringList unknown;
        for (const KeptChinese::Row &row : m_kept.rows()) {
            if (row.context.contains(QLatin1Char('|')) || row.kind != QLatin1String("kept"))
                continue;
            if (row.source.endsWith(QLatin1Char('*')) ? !contexts.contains(row.context)
                                                       : !sources.contains(row.context + QLatin1Char('|') + row.source))
                unknown << row.context + QStringLiteral(": ") + row.source;
            QVERIFY2(!row.reason.isEmpty(), qPrintable(row.source));
        }
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1Char('\n'))));
    }

    // The English keeps what the program relies on: the same placeholders, a mnemonic where
    // the source has one, the words the PLC status dialog looks for, and no Chinese.
    void englishKeepsThePlaceholders()
    {
        QStringList wrong;
        for (const TsEntry &e : std::as_const(m_entries)) {
            if (!e.finished)
                continue;
            if (placeholders(e.source) != placeholders(e.english))
                wrong << e.key() + QStringLiteral(": placeholders of ") + e.english;
            if (hasMnemonic(e.source) != hasMnemonic(e.english))
                wrong << e.key() + QStringLiteral(": mnemonic of ") + e.english;
            for (const char *word : {"WORK", "STOP"}) {
                if (e.source.contains(QLatin1String(word)) != e.english.contains(QLatin1String(word)))
                    wrong << e.key() + QStringLiteral(": ") + QLatin1String(word) + QStringLiteral(" in ") + e.english;
            }
            if (hasChinese(e.english))
                wrong << e.key() + QStringLiteral(": Chinese in ") + e.english;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // A text that counts something (a number before its measure word, not an ordinal) takes
    // the number as %n, so that the English can say "1 operand" and "2 operands".
    void countedTextsUsePluralForms()
    {
        static const QRegularExpression counted(QStringLiteral("(?<!第)(?<!第 )%\\d+\\s*个"));
        QStringList wrong;
        for (const TsEntry &e : std::as_const(m_entries)) {
            if (counted.match(e.source).hasMatch())
                wrong << e.key() + QStringLiteral(": counted with %1, not %n");
            if (e.source.contains(QStringLiteral("%n")) && e.finished) {
                if (e.forms.size() != 2 || e.forms.at(0) == e.forms.at(1))
                    wrong << e.key() + QStringLiteral(": not one singular and one plural form");
                for (const QString &form : std::as_const(e.forms)) {
                    if (!form.contains(QStringLiteral("%n")))
                        wrong << e.key() + QStringLiteral(": no %n in ") + form;
                }
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    void countedTexts_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("english");
        const QString needs = QStringLiteral("该命令需要提供%n个地址！");
        QTest::newRow("no operand") << "QLDInputDlg" << needs << 0 << "The instruction needs 0 operands!";
        QTest::newRow("one operand") << "QLDInputDlg" << needs << 1 << "The instruction needs 1 operand!";
        QTest::newRow("three operands") << "QLDInputDlg" << needs << 3 << "The instruction needs 3 operands!";
        QTest::newRow("one comment byte") << "MainWindow" << "注释区大小为: %n  个字节     " << 1
                                          << "Comment size: 1 byte";
        QTest::newRow("program bytes") << "MainWindow" << "数据区大小为: %n  个字节     " << 1200
                                       << "Program size: 1200 bytes";
        QTest::newRow("Modbus tables") << "CreateDownloadFile" << "Modbus表格个数超过%n个" << 255
                                       << "More than 255 Modbus tables";
    }

    // The compiled English picks the form by the number, and the Chinese shows the number.
    void countedTexts()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(int, count);
        QFETCH(QString, english);
        const QByteArray c = context.toUtf8(), s = source.toUtf8();
        QCOMPARE(QCoreApplication::translate(c.constData(), s.constData(), nullptr, count),
                 QString(source).replace(QStringLiteral("%n"), QString::number(count)));
        QTranslator t;
        QVERIFY(t.load(QStringLiteral(":/language/language/En.qm")));
        QCoreApplication::installTranslator(&t);
        const QString shown = QCoreApplication::translate(c.constData(), s.constData(), nullptr, count);
        QCoreApplication::removeTranslator(&t);
        QCOMPARE(shown, english);
    }

    void oneNamePerThing_data()
    {
        // Two texts of the program that name one thing: a menu item and the window it opens,
        // the head of a table column and the field of the same value in its row dialog, a
        // command of the canvas's context menu and of the main menu. A window's title names it
        // in the words of its menu item, in sentence case where the menu has title case
        // (otherComment: the disambiguation of the title's own entry).
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("otherContext");
        QTest::addColumn<QString>("otherSource");
        QTest::addColumn<QString>("otherComment");
        QTest::addColumn<bool>("windowTitle");
        const auto row = [](const char *name, const char *context, const char *source,
                            const char *otherContext, const char *otherSource, const char *otherComment,
                            bool windowTitle) {
            QTest::newRow(name) << QString::fromUtf8(context) << QString::fromUtf8(source)
                                << QString::fromUtf8(otherContext) << QString::fromUtf8(otherSource)
                                << QString::fromUtf8(otherComment) << windowTitle;
        };
        const auto both = [&](const char *name, const char *context, const char *source,
                              const char *otherContext, const char *otherSource) {
            row(name, context, source, otherContext, otherSource, "", false);
        };
        const auto window = [&](const char *name, const char *source, const char *otherContext,
                                const char *otherSource, const char *otherComment = "") {
            row(name, "MainWindow", source, otherContext, otherSource, otherComment, true);
        };
        window("find instruction", "指令查找", "QOrderFind", "指令查找");
        window("replace element", "软元件替换", "QElementReplace", "软元件替换");
        window("find/replace element", "软元件查找/替换", "QElementReplace", "软元件查找/替换");
        window("find/replace element window", "软元件查找/替换", "MainWindow", "软元件查找/替换", "window title");
        window("find comment", "注释查找", "MainWindow", "注释查找", "window title");
        window("find contact/coil", "触点线圈查找", "MainWindow", "触点线圈查找", "window title");
        window("contact/coil use list", "触点线圈使用列表", "MainWindow", "触点线圈使用列表", "window title");
        window("replace instruction", "指令替换", "MainWindow", "指令替换", "window title");
        window("element batch replace", "软元件批量替换", "QElemBatchReplaceDlg", "软元件批量替换");
        window("find network", "网络查找", "QNetSerchDlg", "网络查找");
        window("element initialization", "软元件初始化", "QElemInit", "软元件初始化");
        window("element use list", "软元件使用列表", "QElemUsedDlg", "软元件使用列表");
        window("element comments", "元件注释", "QNoteView", "软元件注释");
        window("element monitor", "监视变量", "QelementMoniter", "软元件监视");
        window("element monitor dock", "监视变量", "MainWindow", "软元件监视", "window title");
        window("transfer settings", "传输设置", "QTransferSetting", "通信设置");
        window("PLC upload", "PLC上载", "QUploadDlg", "PLC上载");
        window("PLC download", "PLC下载", "QDownLoadDlg", "PLC下载");
        window("PLC check", "PLC校验", "QCheckPLCDlg", "PLC校验");
        window("PLC check view", "PLC校验", "MainWindow", "PLC校验", "window title");
        window("program check", "程序检查", "QProgramCheck", "程序检查");
        window("parameter check", "参数检查", "QParameterCheck", "参数检查");
        window("data merge", "数据合并", "QDateMerge", "数据合并");
        window("system settings", "系统设置", "QColorSettingDlg", "系统设置");
        window("new project", "新建工程", "MainWindow", "新建工程", "window title");
        window("open project", "打开工程", "MainWindow", "打开工程", "window title");
        window("save as", "另存为", "MainWindow", "另存为", "window title");
        window("function block rename dialog", "修改函数名称", "QMacroRename", "函数名称修改");
        both("Modbus slave register", "QModbusTableEditDlg", "从站寄存器地址", "QModbusElemDlg", "从站地址：");
        both("Modbus slave station", "QModbusTableEditDlg", "从站站号", "QModbusElemDlg", "从站站号：");
        both("Modbus master element", "QModbusTableEditDlg", "主站地址", "QModbusElemDlg", "主站地址：");
        both("delete row", "MainWindow", "行删除", "QPaintrArea", "行删除");
        both("insert row", "MainWindow", "行插入", "QPaintrArea", "行插入");
        both("insert network", "MainWindow", "网络插入", "QPaintrArea", "网络插入");
        both("delete network", "MainWindow", "网络删除", "QPaintrArea", "网络删除");
        both("insert before", "MainWindow", "向前插入", "QPaintrArea", "向前插入");
        both("function block rename", "MainWindow", "删除函数功能块", "MainWindow", "修改函数名称");
        both("function block export", "MainWindow", "删除函数功能块", "MainWindow", "导出当前函数");
    }

    // Both texts call the thing by one name: the same English but for a field's colon, the
    // verb of a command (the rows with a verb compare the name after it) and a window title's
    // sentence case.
    void oneNamePerThing()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, otherContext);
        QFETCH(QString, otherSource);
        QFETCH(QString, otherComment);
        QFETCH(bool, windowTitle);
        QTranslator t;
        QVERIFY(t.load(QStringLiteral(":/language/language/En.qm")));
        const QByteArray c = context.toUtf8(), s = source.toUtf8();
        const QByteArray oc = otherContext.toUtf8(), os = otherSource.toUtf8(), od = otherComment.toUtf8();
        QString one = t.translate(c.constData(), s.constData());
        QString other = t.translate(oc.constData(), os.constData(), od.isEmpty() ? nullptr : od.constData());
        QVERIFY2(!one.isEmpty() && !other.isEmpty(), "no English");
        if (windowTitle) {
            QCOMPARE(other, sentenceCase(one));
            return;
        }
        for (QString *text : {&one, &other}) {
            if (text->endsWith(QLatin1Char(':')))
                text->chop(1);
        }
        if (context == otherContext && source != otherSource) {
            // Different commands on one thing: what follows the verb names the thing.
            static const QRegularExpression verb(QStringLiteral("^\\w+ (this |all )?"));
            one.remove(verb);
            other.remove(verb);
        }
        QCOMPARE(other, one);
    }

    // The file holds the texts the translation tools find in the sources today, no more and
    // no fewer: a new text gets its English (or a place in the list) before it lands.
    void fileFollowsTheSources()
    {
        const QString lupdate = QStringLiteral(LADDER_LUPDATE);
        if (!QFile::exists(lupdate))
            QSKIP("lupdate is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(QStringLiteral("En.ts"));
        QVERIFY(QFile::copy(englishFile(), copy));
        QProcess run;
        run.setWorkingDirectory(sourcePath(QStringLiteral(".")));
        run.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args{QStringLiteral("-silent"), QStringLiteral("-no-obsolete"),
                         QStringLiteral("-locations"), QStringLiteral("none"),
                         QStringLiteral("-disable-heuristic"), QStringLiteral("sametext"),
                         QStringLiteral("-disable-heuristic"), QStringLiteral("similartext"),
                         QStringLiteral("-disable-heuristic"), QStringLiteral("number"),
                         QStringLiteral("-I"), sourcePath(QStringLiteral("."))};
        args << QStringLiteral(LADDER_TRANSLATED_FOLDERS).split(QLatin1Char(','));
        args << QStringLiteral("-ts") << copy;
        run.start(lupdate, args);
        QVERIFY(run.waitForFinished(120000));
        QCOMPARE(run.exitCode(), 0);
        QSet<QString> before, after;
        for (const TsEntry &e : std::as_const(m_entries))
            before.insert(e.key());
        for (const TsEntry &e : readTranslationFile(copy))
            after.insert(e.key());
        QStringList added = (after - before).values();
        QStringList gone = (before - after).values();
        added.sort();
        gone.sort();
        QVERIFY2(added.isEmpty() && gone.isEmpty(),
                 qPrintable(QStringLiteral("texts new in the sources:\n") + added.join(QLatin1Char('\n'))
                            + QStringLiteral("\ntexts no longer in the sources:\n") + gone.join(QLatin1Char('\n'))));
    }

    // Every Chinese literal of the sources is a text of the translation file, or a name that
    // is no text (a resource or font name, a help page, the caption tables of both languages).
    void noChineseLiteralEscapesTheTranslation()
    {
        QSet<QString> sources;
        for (const TsEntry &e : std::as_const(m_entries))
            sources.insert(e.source);
        // Files whose Chinese literals are names, not texts of the interface.
        const QStringList namesOnly{QStringLiteral("app/TreeCaptions.cpp"),
                                    QStringLiteral("app/resources/make_icons.cpp")};
        static const QRegularExpression name(
            QStringLiteral("^(:/|::/)|\\.(ico|htm|png|bmp|jpg)$|^(宋体|楷体)$"));
        QStringList escaped;
        for (const QString &folder : QStringLiteral(LADDER_TRANSLATED_FOLDERS).split(QLatin1Char(','))) {
            QDirIterator it(sourcePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                const QString relative = QDir(sourcePath(QStringLiteral("."))).relativeFilePath(file);
                if (namesOnly.contains(relative))
                    continue;
                QFile f(file);
                QVERIFY(f.open(QIODevice::ReadOnly));
                for (const QString &literal : chineseLiterals(QString::fromUtf8(f.readAll()))) {
                    if (!sources.contains(literal) && !name.match(literal).hasMatch())
                        escaped << relative + QStringLiteral(": ") + literal;
                }
            }
        }
        QVERIFY2(escaped.isEmpty(), qPrintable(escaped.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(tst_translations)
#include "tst_translations.moc"
