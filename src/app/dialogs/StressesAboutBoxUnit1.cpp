/*
 * Builds a fixed-size modeless about dialog over an SVG background and shows it through Open,
 * which refills the text, picks a random opacity and centres the box on its owner. The box hides
 * itself on OK or once it stops being the active window, and hideEvent then cancels any pending
 * hint. A textless label acts as a hot spot: the event filter turns its moves and leaves into
 * calls that drive HintTimer through the Idle, Waiting, Showing and Shown phases, while Qt's own
 * tooltip for it is suppressed.
 */
#include "app/dialogs/StressesAboutBoxUnit1.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QMouseEvent>
#include <QSvgWidget>
#include <QTimer>
#include <QToolTip>

#include "app/platform/Platform.h"
#include "product/Product.h"

namespace qvjx {

// Only the first literal carries %1, so arg puts the product name into the first two lines and the
// second literal is appended unchanged; the last line has no trailing CR LF.
QString AboutText() {
    const QString name = QString::fromLatin1(kProductName);
    return QStringLiteral(" %1: a design aid for combined steel walls \r\n"
                          " Written by the %1 team \r\n")
               .arg(name) +
           QStringLiteral(" No liability for any possible error. \r\n"
                          " Changes without prior notice. \r\n"
                          " Support: see the user guide shipped with the program \r\n"
                          " The bundled catalogue is demo data only \r\n"
                          " Not for real designs ");
}

namespace {

QLabel* TahomaLabel(QWidget* parent, const char* name, QRect geometry) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    l->setFont(f);
    return l;
}

} // namespace

TStressesAboutBox::TStressesAboutBox(Platform& platform, QWidget* owner)
    : QDialog(owner), m_platform(platform) {
    setObjectName(QStringLiteral("StressesAboutBox"));
    setWindowTitle(QString::fromLatin1(kProductName) + QStringLiteral(" About"));
    setFixedSize(341, 248);
    setModal(false);
    // Made first and spread over the whole dialog, the logo is painted beneath every later
    // sibling, so the frame, labels and button show on top of it.
    Logo = new QSvgWidget(QStringLiteral(":/pictures/about_logo.svg"), this);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setGeometry(0, 0, 341, 248);
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setGeometry(20, 10, 300, 151);
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    Copyright = TahomaLabel(this, "Copyright", QRect(32, 88, 281, 121));
    Version = TahomaLabel(this, "Version", QRect(10, 216, 200, 17));
    Version->setText(QStringLiteral("xxxxxxxxxxx "));
    Label1 = TahomaLabel(this, "Label1", QRect(24, 24, 177, 49));
    Label1->hide();
    // No text, only a 17 by 21 area: the tooltip set here is the text HintTimerTimer later reads
    // back, and mouse tracking lets MouseMove reach the filter without a button held.
    Lbl_Author = new QLabel(this);
    Lbl_Author->setObjectName(QStringLiteral("Lbl_Author"));
    Lbl_Author->setGeometry(220, 42, 17, 21);
    Lbl_Author->setToolTip(QStringLiteral("Made with care for the engineers who build walls"));
    Lbl_Author->setMouseTracking(true);
    Lbl_Author->installEventFilter(this);
    HintTimer = new QTimer(this);
    HintTimer->setObjectName(QStringLiteral("HintTimer"));
    HintTimer->setSingleShot(true);
    connect(HintTimer, &QTimer::timeout, this, [this] { HintTimerTimer(); });
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(232, 210, 71, 30);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
}

void TStressesAboutBox::Open() {
    Copyright->setText(AboutText());
    Label1->setText(QString());
    // The opacity is this value over 255, so 227 gives about 0.89.
    alphaBlendValue = 200 + m_platform.Random(55); // 200 .. 254
    setWindowOpacity(alphaBlendValue / 255.0);
    if (QWidget* owner = parentWidget()) {
        // For a 341 by 248 box, rect().center() is (170, 123), so an owner centred at (640, 400)
        // puts the top-left at (470, 277).
        move(owner->geometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}

void TStressesAboutBox::FormDeactivate() { hide(); }

void TStressesAboutBox::OKButtonClick() { hide(); }

void TStressesAboutBox::Lbl_AuthorMouseMove(QPoint globalPos) {
    // Reset on every move, undoing the shorter values Lbl_AuthorMouseLeave leaves behind.
    hintPause = 4000;
    hintHidePause = 2000;
    m_hintAt = globalPos;
    // One hint per visit of the spot: moving on over it neither restarts the wait nor shows
    // it again.
    if (authorShowHint && m_hintPhase == HintPhase::Idle) {
        m_hintPhase = HintPhase::Waiting;
        HintTimer->start(hintPause);
    }
}

void TStressesAboutBox::Lbl_AuthorMouseLeave() {
    hintPause = 1000;
    hintHidePause = 1500;
    // Clearing the flag keeps every later move from starting a wait; neither Open nor hideEvent
    // sets it back.
    authorShowHint = false;
    HintTimer->stop();
    if (m_hintPhase == HintPhase::Showing) {
        QToolTip::hideText();
    }
    m_hintPhase = HintPhase::Idle;
}

void TStressesAboutBox::HintTimerTimer() {
    switch (m_hintPhase) {
    case HintPhase::Waiting:
        // If the flag is off or the label is no longer visible when the wait ends, no hint shows
        // and the phase returns to Idle.
        if (!authorShowHint || !Lbl_Author->isVisible()) {
            m_hintPhase = HintPhase::Idle;
            return;
        }
        m_hintPhase = HintPhase::Showing;
        QToolTip::showText(m_hintAt, Lbl_Author->toolTip(), Lbl_Author, Lbl_Author->rect(),
                           hintHidePause);
        // The same 2000 ms limits Qt's display and times the next timeout, which hides the text
        // and moves to Shown, so further moves over the spot start nothing.
        HintTimer->start(hintHidePause);
        break;
    case HintPhase::Showing:
        QToolTip::hideText();
        m_hintPhase = HintPhase::Shown;
        break;
    case HintPhase::Idle:
    case HintPhase::Shown:
        break;
    }
}

bool TStressesAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Lbl_Author) {
        switch (event->type()) {
        case QEvent::MouseMove:
            Lbl_AuthorMouseMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            break;
        case QEvent::Leave:
            Lbl_AuthorMouseLeave();
            break;
        case QEvent::ToolTip:
            return true; // timed above, not by Qt
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TStressesAboutBox::hideEvent(QHideEvent* event) {
    // A hint still waiting would appear over the main window.
    HintTimer->stop();
    if (m_hintPhase == HintPhase::Showing) {
        QToolTip::hideText();
    }
    m_hintPhase = HintPhase::Idle;
    QDialog::hideEvent(event);
}

void TStressesAboutBox::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Only a box that is shown and has just lost activation hides itself.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) {
        FormDeactivate();
    }
}

} // namespace qvjx
