#include "shell/input/form1_router.h"

#include "shell/widgets/qt_controls.h"
#include "shell/windows/form_windows.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "surface/virtual_keys.h"
#include "tests/shell/handler_functions.h"
#include "tests/shell/xkb_keycodes.h"

namespace klyuchik::qt {
namespace {

struct KeyCall {
    std::uint16_t key;
    ShiftState shift;
};

struct MoveCall {
    ShiftState shift;
    QPoint at;
};

// The main window as the program builds it, with recording handlers. The button is enabled and
// the menu bar shown, as later levels and commands make them.
class Form1RouterTest : public ::testing::Test {
  protected:
    Form1RouterTest() {
        form.Button1->setEnabled(true);
        form.N1->setVisible(true);
        form.UpdateMenuBarVisibility();
        window.move(300, 300);

        handlers.OnFormKeyDown = [this](std::uint16_t& Key, ShiftState Shift) {
            keys.push_back({Key, Shift});
            Log("FormKeyDown " + std::to_string(Key));
            if (on_key)
                on_key(Key);
        };
        handlers.OnFormMouseMove = [this](ShiftState Shift, std::int32_t X, std::int32_t Y) {
            moves.push_back({Shift, QPoint(X, Y)});
            if (on_move)
                on_move();
        };
        // The other handlers write what they saw into one log, in the order they ran.
        handlers.OnEdit1KeyDown = [this](std::uint16_t& Key, ShiftState) {
            Log("Edit1KeyDown " + std::to_string(Key));
            if (on_edit1_key_down)
                on_edit1_key_down();
        };
        handlers.OnEdit1KeyPress = [this](char32_t& Key) {
            Log("Edit1KeyPress " + std::to_string(Key) + " over '" + Edit1->text().toStdString() +
                "'");
        };
        handlers.OnEdit1MouseMove = [this](ShiftState, std::int32_t X, std::int32_t Y) {
            Log("Edit1MouseMove " + std::to_string(X) + "," + std::to_string(Y));
        };
        handlers.OnEdit2KeyPress = [this](char32_t& Key) {
            Log("Edit2KeyPress " + std::to_string(Key));
        };
        handlers.OnImage1Click = [this] { Log("Image1Click"); };
        handlers.OnButton1Click = [this] { Log("Button1OnClick"); };
        router = std::make_unique<Form1Router>(form.Widgets(), handlers, hub, guard);
    }

    ~Form1RouterTest() override {
        // Leave no button held for the next test.
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton}) {
            if (QGuiApplication::mouseButtons().testFlag(button)) {
                QTest::mouseRelease(window.windowHandle(), button, {}, QPoint(1, 1));
            }
        }
    }

    void Log(std::string call) {
        // The form's own key-downs go into the log too, so that the order shows.
        log.push_back(std::move(call));
    }

    void ShowActive() {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Qt drops a move to where the pointer already is, and the last test may have left it
        // anywhere: park it on a point that no test moves to.
        QTest::mouseMove(window.windowHandle(), QPoint(window.width() - 1, window.height() - 1));
        moves.clear();
    }

    void Focus(QWidget* control) {
        control->show();
        control->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), control);
    }

    // A key as the window system delivers it, with its native code: to the window, which hands
    // it to its focused widget.
    void SendKey(QEvent::Type type, int qt_key, Qt::KeyboardModifiers modifiers,
                 std::uint32_t scan_code, const QString& text = {}, bool auto_repeat = false) {
        QKeyEvent event(type, qt_key, modifiers, scan_code, 0, 0, text, auto_repeat);
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    }

    // Shift, then Alt, then C, with Alt switching the layout: Qt's modifiers lack Alt.
    void ShiftAltCWithLayoutSwitch() {
        SendKey(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, xkb::kLeftShift);
        SendKey(QEvent::KeyPress, Qt::Key_unknown, Qt::ShiftModifier, xkb::kLeftAlt);
        SendKey(QEvent::KeyPress, Qt::Key_C, Qt::ShiftModifier, xkb::kC, QStringLiteral("C"));
        SendKey(QEvent::KeyRelease, Qt::Key_C, Qt::ShiftModifier, xkb::kC, QStringLiteral("C"));
        SendKey(QEvent::KeyRelease, Qt::Key_unknown, Qt::ShiftModifier, xkb::kLeftAlt);
        SendKey(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, xkb::kLeftShift);
    }

    void Click(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }

    // Mouse input through the window, at a point given in client coordinates.
    QPoint InWindow(QPoint client_point) const { return client->mapTo(&window, client_point); }
    // The pointer goes to the point first, so the moves recorded are those after the press.
    void MousePress(Qt::MouseButton button, QPoint client_point) {
        MouseMove(client_point);
        moves.clear();
        QTest::mousePress(window.windowHandle(), button, {}, InWindow(client_point));
    }
    void MouseRelease(Qt::MouseButton button, QPoint client_point) {
        QTest::mouseRelease(window.windowHandle(), button, {}, InWindow(client_point));
    }
    void MouseMove(QPoint client_point) {
        QTest::mouseMove(window.windowHandle(), InWindow(client_point));
    }

    Form1Window form;
    QMainWindow& window = *form.window;
    QWidget* client = form.client;
    QLabel* Image1 = form.Image1;
    QLabel* Label1 = form.Label1.Make();
    QLineEdit* Edit1 = form.Edit1.Make();
    QStatusBar* StatusBar1 = form.StatusBar1.Make();
    QLineEdit* Edit2 = form.Edit2.Make();
    QPushButton* Button1 = form.Button1.Make();
    HandlerGuard guard{"Klyuchik"};
    InputHub hub{NativeKeys::kXkbKeycode};
    Form1HandlerFunctions handlers;
    // For a test that binds the window to handlers of its own.
    Form1HandlerFunctions other_handlers;
    std::vector<KeyCall> keys;
    std::vector<MoveCall> moves;
    std::vector<std::string> log;
    std::function<void(std::uint16_t)> on_key;
    std::function<void()> on_edit1_key_down;
    std::function<void()> on_move;
    std::unique_ptr<Form1Router> router;
};

// --- Keys --------------------------------------------------------------------------------

struct RoutedKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::uint16_t code;
};

// The key-downs a click with modifiers gives: each modifier key goes down first.
std::vector<std::uint16_t> ExpectedCodes(const RoutedKey& k) {
    std::vector<std::uint16_t> codes;
    if (k.modifiers.testFlag(Qt::ShiftModifier))
        codes.push_back(vk::kShift);
    if (k.modifiers.testFlag(Qt::AltModifier))
        codes.push_back(vk::kMenu);
    codes.push_back(k.code);
    return codes;
}

std::vector<std::uint16_t> Codes(const std::vector<KeyCall>& calls) {
    std::vector<std::uint16_t> codes;
    for (const KeyCall& call : calls)
        codes.push_back(call.key);
    return codes;
}

// Among them the keys a focused edit box ignores and Qt hands on to the parents.
const RoutedKey kRoutedKeys[] = {
    {"Escape", Qt::Key_Escape, Qt::NoModifier, vk::kEscape},
    {"F5", Qt::Key_F5, Qt::NoModifier, vk::kF1 + 4},
    {"Scroll Lock", Qt::Key_ScrollLock, Qt::NoModifier, vk::kScroll},
    {"Alt+Scroll Lock", Qt::Key_ScrollLock, Qt::AltModifier, vk::kScroll},
    {"Up", Qt::Key_Up, Qt::NoModifier, vk::kUp},
    {"Down", Qt::Key_Down, Qt::NoModifier, vk::kDown},
    {"Return", Qt::Key_Return, Qt::NoModifier, vk::kReturn},
    {"L", Qt::Key_L, Qt::NoModifier, vk::Letter('L')},
    {"Shift+Alt+C", Qt::Key_C, Qt::ShiftModifier | Qt::AltModifier, vk::Letter('C')},
    {"Shift+grave", Qt::Key_AsciiTilde, Qt::ShiftModifier, vk::kOem3},
};

// The receivers whose key-downs go to FormKeyDown: the form itself (no control focused), Edit2
// and Button1, which keeps the arrows and Enter for itself.
struct FormKeyReceiver {
    const char* name;
    QWidget* focus;  // null: none
    std::vector<Qt::Key> own_keys;
};

TEST_F(Form1RouterTest, TheFormEdit2AndButton1GiveEveryKeyToTheFormOnce) {
    const FormKeyReceiver receivers[] = {
        {"the form itself", nullptr, {}},
        {"Edit2", Edit2, {}},
        {"Button1", Button1, {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return}},
    };
    ShowActive();
    for (const FormKeyReceiver& receiver : receivers) {
        SCOPED_TRACE(receiver.name);
        QWidget* focus = receiver.focus;
        if (focus)
            Focus(focus);
        ASSERT_EQ(QApplication::focusWidget(), focus);
        for (const RoutedKey& k : kRoutedKeys) {
            if (std::ranges::find(receiver.own_keys, k.key) != receiver.own_keys.end())
                continue;
            keys.clear();
            Click(k.key, k.modifiers);
            ASSERT_EQ(Codes(keys), ExpectedCodes(k)) << k.name;
            EXPECT_EQ(keys.back().shift, ShiftOfQtModifiers(k.modifiers)) << k.name;
            ASSERT_EQ(QApplication::focusWidget(), focus) << k.name;
        }
    }
}

TEST_F(Form1RouterTest, Edit2KeepsItsCharacters) {
    ShowActive();
    Focus(Edit2);
    for (const RoutedKey& k : kRoutedKeys)
        Click(k.key, k.modifiers);
    Edit2->clear();
    for (char c : std::string("set")) {
        QTest::keyClick(window.windowHandle(), static_cast<Qt::Key>(std::toupper(c)), {});
    }
    EXPECT_EQ(Edit2->text(), QStringLiteral("set"));
}

TEST_F(Form1RouterTest, KeysTypedIntoEdit1NeverReachTheForm) {
    ShowActive();
    Focus(Edit1);
    for (const RoutedKey& k : kRoutedKeys)
        Click(k.key, k.modifiers);
    ShiftAltCWithLayoutSwitch();
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(QApplication::focusWidget(), Edit1);
}

TEST_F(Form1RouterTest, ShiftAltCReachesTheFormAsTheChordDespiteTheLayoutSwitch) {
    ShowActive();
    for (QWidget* focus : {static_cast<QWidget*>(nullptr), static_cast<QWidget*>(Edit2),
                           static_cast<QWidget*>(Button1)}) {
        if (focus)
            Focus(focus);
        keys.clear();
        ShiftAltCWithLayoutSwitch();
        ASSERT_EQ(Codes(keys),
                  (std::vector<std::uint16_t>{vk::kShift, vk::kMenu, vk::Letter('C')}));
        EXPECT_EQ(keys[2].shift, (ShiftState{ssShift, ssAlt}));
    }
}

TEST_F(Form1RouterTest, WithAltHeldTheLinesTypeNothingButAltGrStillTypes) {
    ShowActive();
    for (QLineEdit* line : {Edit1, Edit2}) {
        Focus(line);
        line->clear();
        Click(Qt::Key_C, Qt::ShiftModifier | Qt::AltModifier);
        ShiftAltCWithLayoutSwitch();
        EXPECT_EQ(line->text(), QString()) << line->objectName().toStdString();
        // The right Alt, as AltGr, is how many layouts type their third level.
        SendKey(QEvent::KeyPress, Qt::Key_AltGr, Qt::GroupSwitchModifier, xkb::kRightAlt);
        SendKey(QEvent::KeyPress, Qt::Key_E, Qt::GroupSwitchModifier, xkb::kE,
                QString::fromUtf8("€"));
        SendKey(QEvent::KeyRelease, Qt::Key_AltGr, Qt::GroupSwitchModifier, xkb::kRightAlt);
        EXPECT_EQ(line->text(), QString::fromUtf8("€"));
    }
    // Edit2 still hands the chord to the form, once (after Shift and Alt themselves).
    keys.clear();
    Focus(Edit2);
    Click(Qt::Key_C, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(Codes(keys), (std::vector<std::uint16_t>{vk::kShift, vk::kMenu, vk::Letter('C')}));
}

TEST_F(Form1RouterTest, AutoRepeatedKeyDownsAllArrive) {
    ShowActive();
    for (int i = 0; i < 3; ++i) {
        SendKey(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, 116, {}, /*auto_repeat=*/i > 0);
    }
    SendKey(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, 116);
    EXPECT_EQ(keys.size(), 3u);
}

TEST_F(Form1RouterTest, TabMovesTheFocusAndNeverReachesTheForm) {
    ShowActive();
    Edit1->show();
    Edit2->show();
    Button1->show();
    Click(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Edit1);
    Click(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Edit2);
    Click(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Button1);
    Click(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Edit2);
    // Hidden and disabled controls are passed over.
    Button1->setEnabled(false);
    Edit1->hide();
    Click(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Edit2);
    // Shift went down on its own and reached the form; Tab never did.
    EXPECT_EQ(Codes(keys), std::vector<std::uint16_t>{vk::kShift});
}

TEST_F(Form1RouterTest, ArrowsOnButton1MoveTheFocusInsteadOfReachingTheForm) {
    const struct {
        Qt::Key key;
        const char* expected;  // the control that has the focus afterwards
    } cases[] = {
        {Qt::Key_Right, "Edit1"},
        {Qt::Key_Down, "Edit1"},
        {Qt::Key_Left, "Edit2"},
        {Qt::Key_Up, "Edit2"},
    };
    ShowActive();
    Edit1->show();
    Edit2->show();
    Edit1->setObjectName("Edit1");
    Edit2->setObjectName("Edit2");
    Button1->setEnabled(true);
    for (const auto& c : cases) {
        Focus(Button1);
        Click(c.key);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.expected);
    }
    EXPECT_TRUE(keys.empty());
}

TEST_F(Form1RouterTest, EnterClicksButton1) {
    ShowActive();
    Focus(Button1);
    QSignalSpy clicked(Button1, &QPushButton::clicked);
    Click(Qt::Key_Return);
    QTest::keyClick(window.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_TRUE(keys.empty());
    // With a modifier key held Enter is an ordinary key.
    Click(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(Codes(keys), (std::vector<std::uint16_t>{vk::kShift, vk::kReturn}));
    // A disabled button takes no input: Enter clicks nothing and reaches the form.
    keys.clear();
    Button1->setEnabled(false);
    Button1->setFocus();
    ASSERT_NE(QApplication::focusWidget(), Button1);
    Click(Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(Codes(keys), std::vector<std::uint16_t>{vk::kReturn});
}

TEST_F(Form1RouterTest, AltAloneLeavesTheFocusWhereItWas) {
    ShowActive();
    Focus(Edit2);
    Click(Qt::Key_Alt);
    EXPECT_EQ(QApplication::focusWidget(), Edit2);
    // The next key is still Edit2's, not a menu's.
    keys.clear();
    Click(Qt::Key_L);
    EXPECT_EQ(keys.size(), 1u);
}

TEST_F(Form1RouterTest, AKeyThatHidesTheFocusedLineIsDeliveredOnceAndTheFormTakesTheNext) {
    ShowActive();
    Edit1->show();
    Button1->show();
    Focus(Edit2);
    // Hidden through the surface, as the rules hide it: the keys go back to the form itself.
    QtEdit edit2(Edit2);
    on_key = [&edit2](std::uint16_t key) {
        if (key == vk::kDown)
            edit2.SetVisible(false);
    };
    Click(Qt::Key_Down);
    EXPECT_EQ(keys.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    Click(Qt::Key_L);
    EXPECT_EQ(keys.size(), 2u);
}

TEST_F(Form1RouterTest, HidingTheWindowKeepsTheControlFocused) {
    ShowActive();
    Focus(Edit2);
    window.hide();
    EXPECT_EQ(window.focusWidget(), Edit2);
}

TEST_F(Form1RouterTest, ActivationFocusesTheFirstVisibleEnabledControl) {
    Edit2->show();
    Button1->show();
    ShowActive();
    EXPECT_EQ(QApplication::focusWidget(), Edit2);
}

// --- Mouse -------------------------------------------------------------------------------

TEST_F(Form1RouterTest, LeftDragFromBareClientReportsMovesOutsideInClientCoordinates) {
    ShowActive();
    MousePress(Qt::LeftButton, QPoint(150, 250));
    ASSERT_TRUE(router->Capturing());
    MouseMove(QPoint(-100, -200));
    MouseMove(QPoint(900, 700));
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].at, QPoint(-100, -200));
    EXPECT_EQ(moves[0].shift, ShiftState{ssLeft});
    EXPECT_EQ(moves[1].at, QPoint(900, 700));
    MouseRelease(Qt::LeftButton, QPoint(900, 700));
    EXPECT_FALSE(router->Capturing());
    moves.clear();
    MouseMove(QPoint(-100, -200));
    EXPECT_TRUE(moves.empty());
}

TEST_F(Form1RouterTest, LeftPressOnALabelOrControlCapturesNothing) {
    ShowActive();
    for (QWidget* control : std::initializer_list<QWidget*>{Image1, Label1, Edit2, Button1}) {
        control->show();
        moves.clear();
        MousePress(Qt::LeftButton, control->geometry().center());
        EXPECT_FALSE(router->Capturing());
        MouseMove(QPoint(-100, -200));
        // Not even over the bare client area while the control holds the button.
        MouseMove(QPoint(10, 200));
        MouseRelease(Qt::LeftButton, QPoint(10, 200));
        EXPECT_TRUE(moves.empty()) << control->metaObject()->className();
        control->hide();
    }
}

TEST_F(Form1RouterTest, MiddlePressCapturesNothing) {
    ShowActive();
    MousePress(Qt::MiddleButton, QPoint(150, 250));
    MouseMove(QPoint(-100, -200));
    MouseMove(QPoint(500, 100));
    EXPECT_TRUE(moves.empty());
    MouseMove(QPoint(20, 250));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].shift, ShiftState{ssMiddle});
    EXPECT_EQ(moves[0].at, QPoint(20, 250));
    MouseRelease(Qt::MiddleButton, QPoint(20, 250));
}

TEST_F(Form1RouterTest, RightPressCapturesNothingAndTheReleaseOpensThePopupMenu) {
    ShowActive();
    MousePress(Qt::RightButton, QPoint(150, 250));
    MouseMove(QPoint(-100, -200));
    MouseMove(QPoint(500, 100));
    EXPECT_TRUE(moves.empty());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "opened on the press";
    MouseRelease(Qt::RightButton, QPoint(20, 250));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget(); }, 1000));
    EXPECT_EQ(QApplication::activePopupWidget(), form.PopupMenu1);
    form.PopupMenu1->close();
}

TEST_F(Form1RouterTest, MovesWithoutButtonReachTheFormOnlyOverBareClient) {
    ShowActive();
    Image1->show();
    Label1->show();
    Edit2->show();
    const struct {
        const char* where;
        QPoint at;
        bool reaches;
    } cases[] = {
        {"bare client", QPoint(10, 200), true},
        {"Image1", QPoint(100, 20), false},
        {"Label1", QPoint(100, 85), false},
        {"Edit2", QPoint(30, 330), false},
        {"where the hidden Edit1 is", QPoint(150, 120), true},
        {"bare client again", QPoint(380, 300), true},
    };
    for (const auto& c : cases) {
        moves.clear();
        MouseMove(c.at);
        EXPECT_EQ(moves.size(), c.reaches ? 1u : 0u) << c.where;
        if (c.reaches && !moves.empty()) {
            EXPECT_EQ(moves[0].at, c.at) << c.where;
            EXPECT_EQ(moves[0].shift, ShiftState{}) << c.where;
        }
    }
}

TEST_F(Form1RouterTest, MiddleButtonMoveOverBareClientCarriesMiddle) {
    ShowActive();
    Button1->show();
    // Pressed on the button: the middle button belongs to nobody, so a move over the bare
    // client area still goes to the form.
    MousePress(Qt::MiddleButton, Button1->geometry().center());
    MouseMove(QPoint(30, 250));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].shift, ShiftState{ssMiddle});
}

TEST_F(Form1RouterTest, MouseShiftCarriesModifierKeysFromTheTracker) {
    ShowActive();
    SendKey(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, xkb::kLeftShift);
    SendKey(QEvent::KeyPress, Qt::Key_unknown, Qt::ShiftModifier, xkb::kLeftAlt);
    MouseMove(QPoint(40, 250));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].shift, (ShiftState{ssShift, ssAlt}));
    SendKey(QEvent::KeyRelease, Qt::Key_unknown, Qt::ShiftModifier, xkb::kLeftAlt);
    SendKey(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, xkb::kLeftShift);
}

TEST_F(Form1RouterTest, ErrorInTheHandlerEndsTheCapture) {
    ShowActive();
    MousePress(Qt::LeftButton, QPoint(150, 250));
    on_move = [this] {
        on_move = nullptr;
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        throw std::runtime_error("boom");
    };
    MouseMove(QPoint(-10, -10));
    EXPECT_FALSE(router->Capturing());
    moves.clear();
    MouseMove(QPoint(-100, -200));
    EXPECT_TRUE(moves.empty());
}

// --- Key presses ---------------------------------------------------------------------------

using Calls = std::vector<std::string>;

TEST_F(Form1RouterTest, Edit1GetsTheKeyDownThenTheCharacterBeforeTheBoxAppliesIt) {
    ShowActive();
    Focus(Edit1);
    Edit1->clear();
    Click(Qt::Key_A);
    Click(Qt::Key_Return);
    Click(Qt::Key_Backspace);
    // Keys that type nothing give no character.
    Click(Qt::Key_Up);
    Click(Qt::Key_F5);
    EXPECT_EQ(log, (Calls{"Edit1KeyDown 65", "Edit1KeyPress 97 over ''", "Edit1KeyDown 13",
                          "Edit1KeyPress 13 over 'a'", "Edit1KeyDown 8", "Edit1KeyPress 8 over 'a'",
                          "Edit1KeyDown 38", "Edit1KeyDown 116"}));
    EXPECT_EQ(Edit1->text(), QString());
    EXPECT_TRUE(keys.empty()) << "a key of Edit1 reached FormKeyDown";
}

// A held Enter submits the key box again at each repeat: no repeat is dropped on the way.
TEST_F(Form1RouterTest, AutoRepeatedEnterInEdit1ReachesBothHandlersEachTime) {
    ShowActive();
    Focus(Edit1);
    Edit1->clear();
    for (int i = 0; i < 3; ++i) {
        SendKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, xkb::kReturn,
                QStringLiteral("\r"), /*auto_repeat=*/i > 0);
    }
    SendKey(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, xkb::kReturn, QStringLiteral("\r"));
    EXPECT_EQ(log,
              (Calls{"Edit1KeyDown 13", "Edit1KeyPress 13 over ''", "Edit1KeyDown 13",
                     "Edit1KeyPress 13 over ''", "Edit1KeyDown 13", "Edit1KeyPress 13 over ''"}));
    EXPECT_TRUE(keys.empty()) << "a key of Edit1 reached FormKeyDown";
}

TEST_F(Form1RouterTest, Edit1CharacterIsTheFirstCodePointTyped) {
    ShowActive();
    Focus(Edit1);
    Edit1->clear();
    SendKey(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, 46, QString::fromUtf8("д"));
    EXPECT_EQ(log, (Calls{"Edit1KeyDown 76", "Edit1KeyPress 1076 over ''"}));
    EXPECT_EQ(Edit1->text(), QString::fromUtf8("д"));
}

TEST_F(Form1RouterTest, Edit1CharacterStillArrivesWhenTheKeyDownFails) {
    ShowActive();
    Focus(Edit1);
    Edit1->setText(QStringLiteral("x"));
    on_edit1_key_down = [] {
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        throw std::runtime_error("'x' is not a valid floating point value");
    };
    Click(Qt::Key_Return);
    EXPECT_EQ(log, (Calls{"Edit1KeyDown 13", "Edit1KeyPress 13 over 'x'"}));
    EXPECT_TRUE(keys.empty());
}

TEST_F(Form1RouterTest, WithAltHeldEdit1GetsTheKeyDownButNoCharacter) {
    ShowActive();
    Focus(Edit1);
    log.clear();
    Click(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(log, (Calls{"Edit1KeyDown 18", "Edit1KeyDown 67"}));
}

TEST_F(Form1RouterTest, PastedTextPassesNoKeyPressHandler) {
    ShowActive();
    Focus(Edit1);
    Edit1->clear();
    QApplication::clipboard()->setText(QStringLiteral("velkur"));
    Edit1->paste();
    // The edit menu and the middle button paste this way too. Ctrl+V is a key stroke of its
    // own, which types the character 22 as Ctrl with a letter types its control character;
    // its paste passes nothing.
    SendKey(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, 55, QStringLiteral("\x16"));
    EXPECT_EQ(Edit1->text(), QStringLiteral("velkurvelkur"));
    EXPECT_EQ(log, (Calls{"Edit1KeyDown 86", "Edit1KeyPress 22 over 'velkur'"}));
}

// A dead key, Compose or an input method commits its text in one event, with no key press: each
// character still passes the line's KeyPress handler before the line applies it, as if typed.
TEST_F(Form1RouterTest, CommittedTextPassesTheKeyPressHandlersOneCharacterAtATime) {
    ShowActive();
    Focus(Edit1);
    Edit1->setText(QStringLiteral("12"));
    Edit1->end(false);
    // What is still being composed passes nothing.
    QInputMethodEvent composing(QString::fromUtf8("´"), {});
    QApplication::sendEvent(Edit1, &composing);
    EXPECT_TRUE(log.empty());
    QInputMethodEvent committed;
    committed.setCommitString(QString::fromUtf8("éa"));
    QApplication::sendEvent(Edit1, &committed);
    EXPECT_EQ(log, (Calls{"Edit1KeyPress 233 over '12'", "Edit1KeyPress 97 over '12é'"}));
    EXPECT_EQ(Edit1->text(), QString::fromUtf8("12éa"));

    Focus(Edit2);
    Edit2->clear();
    log.clear();
    QInputMethodEvent cyrillic;
    cyrillic.setCommitString(QString::fromUtf8("жё"));
    QApplication::sendEvent(Edit2, &cyrillic);
    EXPECT_EQ(log, (Calls{"Edit2KeyPress 1078", "Edit2KeyPress 1105"}));
    EXPECT_EQ(Edit2->text(), QString::fromUtf8("жё"));
    EXPECT_TRUE(keys.empty()) << "committed text reached FormKeyDown";
}

// A handler that empties the line before the character lands leaves the character alone in it,
// whether it was typed or committed.
TEST_F(Form1RouterTest, ACommittedCharacterLandsInTheTextTheHandlerLeft) {
    ShowActive();
    Focus(Edit1);
    Edit1->setText(QStringLiteral("12"));
    Edit1->end(false);
    Form1Widgets widgets = form.Widgets();
    other_handlers.OnEdit1KeyPress = [this](char32_t& Key) {
        if (Key < U'0' || Key > U'9')
            Edit1->clear();
    };
    router.reset();
    router = std::make_unique<Form1Router>(widgets, other_handlers, hub, guard);
    QInputMethodEvent committed;
    committed.setCommitString(QString::fromUtf8("é"));
    QApplication::sendEvent(Edit1, &committed);
    EXPECT_EQ(Edit1->text(), QString::fromUtf8("é"));
}

// Under a Russian layout the V key with Ctrl arrives as М; it pastes all the same, and each
// line's handlers see the stroke once, with its key code and character: the hub maps the
// shortcut before the router sees the press.
TEST_F(Form1RouterTest, UnderARussianLayoutCtrlVPastesAndTheHandlersSeeTheStrokeOnce) {
    ShowActive();
    QApplication::clipboard()->setText(QStringLiteral("velkur"));
    struct Line {
        QLineEdit* edit;
        Calls calls;
    };
    for (const Line& line : {Line{Edit1, {"Edit1KeyDown 86", "Edit1KeyPress 22 over ''"}},
                             Line{Edit2, {"FormKeyDown 86", "Edit2KeyPress 22"}}}) {
        Focus(line.edit);
        line.edit->clear();
        log.clear();
        SendKey(QEvent::KeyPress, 0x41c, Qt::ControlModifier, xkb::kV, QStringLiteral("\x16"));
        EXPECT_EQ(line.edit->text(), QStringLiteral("velkur"));
        EXPECT_EQ(log, line.calls);
    }
}

TEST_F(Form1RouterTest, Edit2GetsFormKeyDownThenItsCharacter) {
    ShowActive();
    Focus(Edit2);
    Edit2->clear();
    Click(Qt::Key_S);
    Click(Qt::Key_Return);
    Click(Qt::Key_Down);
    EXPECT_EQ(log, (Calls{"FormKeyDown 83", "Edit2KeyPress 115", "FormKeyDown 13",
                          "Edit2KeyPress 13", "FormKeyDown 40"}));
    EXPECT_EQ(Edit2->text(), QStringLiteral("s"));
}

TEST_F(Form1RouterTest, TheFormAndButton1GetNoKeyPress) {
    ShowActive();
    Click(Qt::Key_A);
    Focus(Button1);
    Click(Qt::Key_A);
    EXPECT_EQ(log, (Calls{"FormKeyDown 65", "FormKeyDown 65"}));
}

// --- Clicks ----------------------------------------------------------------------------

TEST_F(Form1RouterTest, EveryClickOfButton1ReachesItsClickEvent) {
    ShowActive();
    Focus(Button1);
    QTest::mouseClick(Button1, Qt::LeftButton);
    Click(Qt::Key_Space);
    Click(Qt::Key_Return);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Button1OnClick"), 3)
        << ::testing::PrintToString(log);
    // Disabled, it takes no click.
    log.clear();
    Button1->setEnabled(false);
    QTest::mouseClick(Button1, Qt::LeftButton);
    EXPECT_TRUE(log.empty());
}

// The picture at its design place, shown.
class Image1ClickTest : public Form1RouterTest {
  protected:
    void SetUp() override {
        ShowActive();
        Image1->setGeometry(32, 0, 350, 50);
        Image1->show();
    }
    int Clicks() const {
        return static_cast<int>(std::count(log.begin(), log.end(), "Image1Click"));
    }
};

TEST_F(Image1ClickTest, ReleaseCountsInsideThePictureWhereItStandsAtTheRelease) {
    const struct {
        const char* name;
        QPoint press;
        int fall;  // how far the picture falls while the button is held
        QPoint release;
        int clicks;
    } cases[] = {
        {"still", {100, 20}, 0, {100, 20}, 1},
        {"fell a little, pointer still on it", {100, 20}, 10, {100, 20}, 1},
        {"fell below the pointer", {100, 20}, 30, {100, 20}, 0},
        {"followed it down", {100, 20}, 30, {100, 60}, 1},
        {"released beside it", {100, 20}, 0, {20, 20}, 0},
        {"pressed beside it, released on it", {20, 20}, 0, {100, 20}, 0},
    };
    for (const auto& c : cases) {
        log.clear();
        Image1->move(32, 0);
        MousePress(Qt::LeftButton, c.press);
        Image1->move(32, c.fall);
        MouseRelease(Qt::LeftButton, c.release);
        EXPECT_EQ(Clicks(), c.clicks) << c.name;
    }
}

TEST_F(Image1ClickTest, PressOnThePictureStartsNoCaptureAndNoFormMove) {
    MousePress(Qt::LeftButton, QPoint(100, 20));
    EXPECT_FALSE(router->Capturing());
    MouseMove(QPoint(100, 200));
    MouseMove(QPoint(-100, -200));
    MouseMove(QPoint(100, 25));
    MouseRelease(Qt::LeftButton, QPoint(100, 25));
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(Image1ClickTest, TheSecondPressOfADoubleClickGivesNoClick) {
    MousePress(Qt::LeftButton, QPoint(100, 20));
    MouseRelease(Qt::LeftButton, QPoint(100, 20));
    // Within the double-click time, at the same spot.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    MousePress(Qt::LeftButton, QPoint(100, 20));
    MouseRelease(Qt::LeftButton, QPoint(100, 20));
    EXPECT_EQ(Clicks(), 1);
    // A later press is a click again.
    MousePress(Qt::LeftButton, QPoint(100, 20));
    MouseRelease(Qt::LeftButton, QPoint(100, 20));
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(Image1ClickTest, ACoveringControlTakesThePress) {
    Edit1->setGeometry(128, 10, 73, 21);
    Label1->move(250, 20);
    for (QWidget* cover : std::initializer_list<QWidget*>{Edit1, Label1}) {
        log.clear();
        cover->show();
        const QPoint on_cover = cover->geometry().center();
        MousePress(Qt::LeftButton, on_cover);
        MouseRelease(Qt::LeftButton, on_cover);
        EXPECT_EQ(Clicks(), 0) << cover->metaObject()->className();
        cover->hide();
        // Uncovered, the same spot is the picture's.
        MousePress(Qt::LeftButton, on_cover);
        MouseRelease(Qt::LeftButton, on_cover);
        EXPECT_EQ(Clicks(), 1) << cover->metaObject()->className();
    }
}

TEST_F(Image1ClickTest, AHiddenPictureTakesNoClick) {
    Image1->hide();
    MousePress(Qt::LeftButton, QPoint(100, 20));
    MouseRelease(Qt::LeftButton, QPoint(100, 20));
    // Hidden while the button is held, as a miss hides it.
    Image1->show();
    MousePress(Qt::LeftButton, QPoint(100, 20));
    Image1->hide();
    MouseRelease(Qt::LeftButton, QPoint(100, 20));
    EXPECT_EQ(Clicks(), 0);
}

// --- Mouse, more -----------------------------------------------------------------------

TEST_F(Form1RouterTest, TheSecondPressOfADoubleClickOnTheBareClientCapturesToo) {
    ShowActive();
    MousePress(Qt::LeftButton, QPoint(150, 250));
    MouseRelease(Qt::LeftButton, QPoint(150, 250));
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    MousePress(Qt::LeftButton, QPoint(150, 250));
    EXPECT_TRUE(router->Capturing());
    MouseMove(QPoint(-100, -200));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].at, QPoint(-100, -200));
    EXPECT_EQ(moves[0].shift, ShiftState{ssLeft});
    MouseRelease(Qt::LeftButton, QPoint(-100, -200));
}

TEST_F(Form1RouterTest, MovesOverEdit1GoToItsHandlerInItsCoordinates) {
    ShowActive();
    Edit1->show();
    MouseMove(Edit1->geometry().topLeft() + QPoint(5, 6));
    MouseMove(Edit1->geometry().topLeft() + QPoint(20, 10));
    EXPECT_EQ(log, (Calls{"Edit1MouseMove 5,6", "Edit1MouseMove 20,10"}));
    EXPECT_TRUE(moves.empty());
}

TEST_F(Form1RouterTest, EveryRightClickOverTheClientOpensThePopupMenu) {
    ShowActive();
    Image1->show();
    Label1->show();
    Button1->show();
    for (QWidget* over : std::initializer_list<QWidget*>{client, Image1, Label1, Button1}) {
        const QPoint at = over == client ? QPoint(150, 250) : over->geometry().center();
        // Twice, the second within the double-click time, as a player checks the level.
        for (int attempt = 0; attempt < 2; ++attempt) {
            MousePress(Qt::RightButton, at);
            MouseRelease(Qt::RightButton, at);
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget(); }, 1000))
                << over->metaObject()->className() << " attempt " << attempt;
            EXPECT_EQ(QApplication::activePopupWidget(), form.PopupMenu1);
            QTest::keyClick(form.PopupMenu1, Qt::Key_Escape);
            ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        }
    }
}

TEST_F(Form1RouterTest, TheEditBoxesOpenTheirOwnMenu) {
    ShowActive();
    for (QLineEdit* line : {Edit1, Edit2}) {
        line->show();
        const QPoint at = line->geometry().center();
        MousePress(Qt::RightButton, at);
        MouseRelease(Qt::RightButton, at);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget(); }, 1000));
        EXPECT_NE(QApplication::activePopupWidget(), form.PopupMenu1);
        QApplication::activePopupWidget()->close();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the form's menu opened as well";
        line->hide();
    }
}

}  // namespace
}  // namespace klyuchik::qt
