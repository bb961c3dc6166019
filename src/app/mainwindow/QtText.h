#pragma once

// Text and font helpers shared by the handler files of the window: catalogue strings are
// Windows-1252 bytes, core texts are UTF-8, and a caption turns bold while its box has the
// focus.

#include <QFont>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>

#include "catalogue/FixedString.h"
#include "text/Cp1252.h"

namespace qvjx {

// Windows-1252 bytes of the catalogue as text.
inline QString Text(std::string_view cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}
template <std::size_t N> QString Text(const FixedString<N>& s) { return Text(s.view()); }

// UTF-8 text made by the core.
inline QString Utf8(const std::string& utf8) { return QString::fromStdString(utf8); }

inline void SetBold(QWidget* w, bool bold) {
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

} // namespace qvjx
