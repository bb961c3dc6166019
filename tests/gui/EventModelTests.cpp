// The event rules the window's handlers rely on, as they are mapped onto Qt.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include "app/widgets/EventBinder.h"

using namespace qvjx;

// Each private slot is a Qt Test case, and init and cleanup run around every one of them. So each
// case starts with a fresh window, two line edits and a binder whose enter and exit handlers
// append to m_log.
class EventModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void enterAndExitFollowFocusMovesBetweenControls();
    void focusLostToAPopupOrAnotherWindowIsNoExit();
    void keyFilterSwallowsRejectedCharactersOnly();
    void settingTheSameTextFromCodeRunsNoChangeHandler();
    void selectingAListItemFromCodeRunsNoChangeHandler();
    void focusQtGivesBackOnAPageSwitchRunsNoHandler();

private:
    QWidget* m_window = nullptr;
    QLineEdit* m_first = nullptr;
    QLineEdit* m_second = nullptr;
    EventBinder* m_events = nullptr;
    QStringList m_log;
};

// Only m_first gets an exit handler, so "exit second" can never show up in any log. The wait for
// an active window is needed because focus events only arrive in an active window.
void EventModelTests::init() {
    m_window = new QWidget;
    m_first = new QLineEdit(m_window);
    m_second = new QLineEdit(m_window);
    m_second->move(0, 40);
    m_events = new EventBinder(m_window);
    m_log.clear();
    m_events->OnEnter(m_first, [this] { m_log << QStringLiteral("enter first"); });
    m_events->OnExit(m_first, [this] { m_log << QStringLiteral("exit first"); });
    m_events->OnEnter(m_second, [this] { m_log << QStringLiteral("enter second"); });
    m_window->show();
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

// Deleting the window also deletes its children: both line edits, the binder and any widgets a
// test added under it, including m_first after it is moved onto a tab page.
void EventModelTests::cleanup() {
    delete m_window;
    m_window = nullptr;
}

void EventModelTests::enterAndExitFollowFocusMovesBetweenControls() {
    // Entering m_second first and then clearing the log makes the move into m_first a real change
    // of focus. Leaving m_first for m_second then logs its exit before the enter of m_second.
    m_second->setFocus(Qt::TabFocusReason);
    m_log.clear();
    m_first->setFocus(Qt::TabFocusReason);
    m_second->setFocus(Qt::MouseFocusReason);
    QCOMPARE(m_log, (QStringList{QStringLiteral("enter first"), QStringLiteral("exit first"),
                                 QStringLiteral("enter second")}));
}

// The events are sent straight to m_first, so the real focus never moves. The binder must treat a
// popup or window-activation reason, in either direction, as no exit and no enter.
void EventModelTests::focusLostToAPopupOrAnotherWindowIsNoExit() {
    m_first->setFocus(Qt::TabFocusReason);
    m_log.clear();
    QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(m_first, &popupOut);
    QFocusEvent windowOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(m_first, &windowOut);
    QFocusEvent windowIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(m_first, &windowIn);
    QVERIFY(m_log.isEmpty());
}

// The filter returns false only for 'x', so "axb" types "ab". With the cursor at the end, Left
// moves it before 'b' and Delete removes 'b', leaving "a".
void EventModelTests::keyFilterSwallowsRejectedCharactersOnly() {
    QList<char32_t> seen;
    m_events->OnKeyPress(m_first, [&seen](char32_t key) {
        seen << key;
        return key != U'x';
    });
    m_first->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(m_first, QStringLiteral("axb"));
    QCOMPARE(m_first->text(), QStringLiteral("ab"));
    // Keys that type nothing are not characters and never reach the filter.
    QTest::keyClick(m_first, Qt::Key_Left);
    QTest::keyClick(m_first, Qt::Key_Delete);
    QCOMPARE(m_first->text(), QStringLiteral("a"));
    // Neither do Escape, Enter, shortcuts with Ctrl or Alt, nor Tab, which still moves on.
    QTest::keyClick(m_first, Qt::Key_Escape);
    QTest::keyClick(m_first, Qt::Key_Return);
    QTest::keyClick(m_first, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_first, Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(m_first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_second);
    // The filter saw exactly the three typed characters, with the swallowed 'x' included and none
    // of the other keys.
    QCOMPARE(seen, (QList<char32_t>{U'a', U'x', U'b'}));
}

// QLineEdit emits textChanged only when the text really differs. Setting "12" twice counts once,
// and clearing it counts again, for a total of 2.
void EventModelTests::settingTheSameTextFromCodeRunsNoChangeHandler() {
    int changes = 0;
    connect(m_first, &QLineEdit::textChanged, this, [&changes] { ++changes; });
    m_first->setText(QStringLiteral("12"));
    m_first->setText(QStringLiteral("12"));
    QCOMPARE(changes, 1);
    m_first->setText(QString());
    QCOMPARE(changes, 2);
}

// QComboBox emits activated only for user interaction. setCurrentIndex(1) gives no signal, while
// Up from index 1 selects index 0 and emits once.
void EventModelTests::selectingAListItemFromCodeRunsNoChangeHandler() {
    auto* list = new QComboBox(m_window);
    list->addItems({QStringLiteral("a"), QStringLiteral("b")});
    int changes = 0;
    connect(list, &QComboBox::activated, this, [&changes] { ++changes; });
    list->setCurrentIndex(1);
    QCOMPARE(changes, 0);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(changes, 1);
}

void EventModelTests::focusQtGivesBackOnAPageSwitchRunsNoHandler() {
    // Page 0 holds m_first; page 1 a field the user was last in and a field its show
    // handler puts the focus into.
    auto* pages = new QTabWidget(m_window);
    pages->move(0, 80);
    // m_first moves onto page 0, so both pages hold a field and the earlier handlers of m_first
    // stay bound.
    m_first->setParent(nullptr);
    auto* page0 = new QWidget;
    m_first->setParent(page0);
    auto* page1 = new QWidget;
    auto* left = new QLineEdit(page1);
    auto* target = new QLineEdit(page1);
    target->move(0, 40);
    pages->addTab(page0, QStringLiteral("0"));
    pages->addTab(page1, QStringLiteral("1"));
    for (auto [w, name] : {std::pair<QWidget*, QString>{left, QStringLiteral("left")},
                           {target, QStringLiteral("target")}}) {
        m_events->OnEnter(w, [this, name = name] { m_log << QStringLiteral("enter ") + name; });
        m_events->OnExit(w, [this, name = name] { m_log << QStringLiteral("exit ") + name; });
    }
    m_events->WatchPageSwitches(pages);
    // The binder watches page switches before this handler is connected. The handler ends the
    // switch, lets the page's show code move the focus, and then settles it.
    connect(pages, &QTabWidget::currentChanged, this, [&](int index) {
        m_events->EndPageSwitch();
        if (index == 1) {
            target->setFocus(Qt::OtherFocusReason); // the page's show handler
        }
        m_events->SettleFocus();
    });
    pages->show();

    // The user was last in `left` on page 1 and then in m_first on page 0, so Qt will hand the
    // focus back to `left` when page 1 returns. Clearing the log drops these setup entries.
    pages->setCurrentIndex(1);
    left->setFocus(Qt::MouseFocusReason);
    pages->setCurrentIndex(0);
    m_first->setFocus(Qt::MouseFocusReason);
    m_log.clear();
    // Qt hands the focus back to `left` before the show handler moves it on to `target`.
    pages->setCurrentIndex(1);
    QCOMPARE(QApplication::focusWidget(), target);
    // No enter or exit for `left` is logged, even though Qt briefly gave it the focus.
    QCOMPARE(m_log, (QStringList{QStringLiteral("exit first"), QStringLiteral("enter target")}));

    // A page whose show handler leaves the focus where Qt put it: the user is in that control.
    m_log.clear();
    pages->setCurrentIndex(0);
    QCOMPARE(QApplication::focusWidget(), m_first);
    QCOMPARE(m_log, (QStringList{QStringLiteral("exit target"), QStringLiteral("enter first")}));
}

// Runs every slot with the given command-line arguments and returns the result of QTest::qExec,
// which is zero when all cases pass.
int RunEventModelTests(int argc, char** argv) {
    EventModelTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "EventModelTests.moc"
