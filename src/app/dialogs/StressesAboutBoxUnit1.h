#pragma once

// The about box: created once, shown modeless from the Help menu with fresh texts and a
// random transparency each time, and hidden again as soon as it loses the focus.
//
// Its hidden hot spot `Lbl_Author` times its hint itself: Qt offers no delay per widget, and
// the hint must wait 4 s, stay 2 s, and never come back once the mouse has left the spot.

#include <QDialog>
#include <QLabel>
#include <QPoint>
#include <QPushButton>

class QSvgWidget;
class QTimer;

namespace qvjx {

class Platform;

class TStressesAboutBox : public QDialog {
public:
    TStressesAboutBox(Platform& platform, QWidget* owner);

    QSvgWidget* Logo = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Version = nullptr;
    QLabel* Lbl_Author = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* OKButton = nullptr;
    int alphaBlendValue = 200;
    // Runs the wait before the hint of `Lbl_Author` shows, then the time it stays.
    QTimer* HintTimer = nullptr;
    // The hint timing (ms) as the hot spot's handlers set it; no other hint of the program
    // uses it.
    int hintPause = 4000;
    int hintHidePause = 2000;
    bool authorShowHint = true; // off for good once the mouse has left the hot spot

    // Fills the texts, picks the transparency and shows the box beside its owner.
    void Open();
    void FormDeactivate();
    void OKButtonClick();
    void Lbl_AuthorMouseMove(QPoint globalPos);
    void Lbl_AuthorMouseLeave();

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HintTimerTimer();

    Platform& m_platform;
    enum class HintPhase { Idle, Waiting, Showing, Shown } m_hintPhase = HintPhase::Idle;
    QPoint m_hintAt;
};

// The seven lines of the about text, CR LF between them.
QString AboutText();

} // namespace qvjx
