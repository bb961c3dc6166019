#pragma once

// The about box: created once, shown modeless from the Help menu with fresh texts and a
// random transparency each time, and hidden again as soon as it loses the focus.

#include <QDialog>
#include <QLabel>
#include <QPushButton>

class QSvgWidget;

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

    // Fills the texts, picks the transparency and shows the box beside its owner.
    void Open();
    void FormDeactivate();
    void OKButtonClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    Platform& m_platform;
};

// The seven lines of the about text, CR LF between them.
QString AboutText();

} // namespace qvjx
