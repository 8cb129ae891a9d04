#pragma once
// Shared set-up of the parameter dialog suites: a data root holding a config.ini written by the
// test, the model's areas read from it into g_modelMemory by readModelMemoryConfig, the record at
// a new project's defaults, the start-up HMI model and a scripted prompt service; plus the
// keyboard and mouse steps a user takes on the pages.

#include "common/DataRoot.h"
#include "common/ModelMemoryConfig.h"
#include "common/PlcModels.h"
#include "common/PlcSettingsStream.h"
#include "link/EquipmentModel.h"
#include "settings/PlcSettings.h"
#include "support/ModelConfig.h"
#include "support/ScriptedPrompt.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace settings_test {

// The test model's areas; a new project's ranges just fit them.
struct ModelAreas : ladder_test::ModelAreas
{
    ModelAreas() { mEnd = 995; }
};

constexpr int kTestModel = 0; // "JMx_32MR_D"

class ParameterFixture
{
public:
    explicit ParameterFixture(const ModelAreas &areas = ModelAreas())
    {
        ok = root.isValid() && ladder_test::writeModelConfig(root.path(), {kTestModel}, areas);
        setDataRoot(root.path());
        g_modelMemory = ModelMemoryConfig();
        ok = ok && readModelMemoryConfig(kTestModel, &g_modelMemory);
        g_plcSettings = PlcSettings();
        g_plcSettings.resetToDefaults();
        EquipmentModel::resetToStart();
    }
    ~ParameterFixture()
    {
        setDataRoot(QString());
        EquipmentModel::resetToStart();
    }
    ParameterFixture(const ParameterFixture &) = delete;
    ParameterFixture &operator=(const ParameterFixture &) = delete;

    QTemporaryDir root;
    ladder_test::ScriptedPrompt prompt;
    bool ok = false;
};

// The record in its stream form, as the project file and the configuration part carry it.
inline QByteArray serialized(const PlcSettings &settings)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_4_8);
    s.setByteOrder(QDataStream::LittleEndian);
    writePlcSettings(s, &settings);
    return bytes;
}

template <typename T>
T *child(QWidget *parent, const char *name)
{
    T *w = parent->findChild<T *>(QLatin1String(name));
    if (!w)
        qWarning("no %s named %s", T::staticMetaObject.className(), name);
    return w;
}

// Chooses item `index` of a list as a user does from its popup: F4 opens it, Home and Down
// move the highlight, Return takes the item (one change of the current item at most).
inline bool chooseItem(QComboBox *list, int index)
{
    QTest::keyClick(list, Qt::Key_F4);
    QAbstractItemView *view = list->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }))
        return false;
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    return QTest::qWaitFor([view] { return !view->isVisible(); }) && list->currentIndex() == index;
}

// Replaces a field's text by typing, as a user selecting all and typing over it.
inline void typeOver(QWidget *field, const QString &text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Clicks a button near its left end, where a check box or radio button has its indicator.
inline void click(QAbstractButton *button)
{
    const QPoint at(qMin(8, button->width() / 2), button->height() / 2);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

// The offscreen platform says of every popup that it cannot raise it or grab the keyboard;
// those lines are dropped, every other message goes to the test's own handler.
inline void quietOffscreenPopups()
{
    static QtMessageHandler testHandler = nullptr;
    testHandler = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.startsWith(QLatin1String("This plugin does not support")))
                testHandler(type, context, message);
        });
}

// Clicks a row of a shown list.
inline void clickRow(QListWidget *list, int row)
{
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

} // namespace settings_test
