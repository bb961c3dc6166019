#pragma once

// A small catalogue with the names the window works with (groups, solution forms, JX
// sections, an "A 690" grade in each kind), written into a temporary folder from which a
// window is started with the scripted platform.

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QStringList>
#include <QSvgWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>
#include <optional>

#include "ScriptedPlatform.h"
#include "TestCatalogues.h"
#include "UserInput.h"
#include "app/mainwindow/StressesUnit1.h"
#include "catalogue/CatalogueFile.h"
#include "text/Cp1252.h"

namespace qvjx::testing {

// 2 groups x 2 sections x 4 JX forms = 16 systems per JX section, 3 JX sections, and
// 2 x 4 stand-alone systems ("-C1", "-C23"): 3 x 16 + 8 = 56 combinations.
inline Catalogue MakeGuiCatalogue() {
    CatalogueShape shape;
    shape.groupSectionCounts = {2, 2};
    shape.groupFormCounts = {4, 4};
    shape.jxCount = 3;
    shape.formCount = 6;
    shape.jxFormCount = 4;
    Catalogue c = MakeCatalogue(shape);

    const char* groups[] = {"QVN 575", "QVN 775"};
    const char* forms[] = {"-12", "-14", "-24", "-26", "-C1", "-C23"};
    for (int f = 0; f < 6; ++f) {
        c.FormNames[f] = String5::FromBytes(forms[f]);
    }
    c.KingPileFilterNames.clear();
    c.KingPileNames.clear();
    for (const char* g : groups) {
        c.KingPileFilterNames.push_back(String10::FromBytes(g));
    }
    for (const char* g : groups) {
        for (const char* s : {" A", " B"}) {
            const std::string name = std::string(g) + s;
            c.KingPileFilterNames.push_back(String10::FromBytes(name));
            c.KingPileNames.push_back(String10::FromBytes(name));
        }
    }
    int k = 0;
    for (int part = 0; part < 2; ++part) { // JX forms first, then the stand-alone ones
        for (const char* g : groups) {
            for (const char* s : {" A", " B"}) {
                for (int f = part == 0 ? 0 : 4; f < (part == 0 ? 4 : 6); ++f) {
                    c.SystemNames[k++] = String16::FromBytes(std::string(g) + s + forms[f]);
                }
            }
        }
    }
    c.JXNames = {String16::FromBytes("JX 12"), String16::FromBytes("JX 16"),
                 String16::FromBytes("JX 20")};
    // Grades: QV has a high-strength grade, every kind an "A 690" grade.
    auto grades = [](std::vector<String11>& names, GradeYieldTable& fy,
                     std::vector<std::pair<const char*, double>> list) {
        names.clear();
        fy[0].clear();
        fy[1].clear();
        for (auto [n, mpa] : list) {
            names.push_back(String11::FromBytes(n));
            fy[0].push_back(mpa);
            fy[1].push_back(mpa / 6.89714);
        }
    };
    grades(c.GradeNamesQV, c.GradeFyQV,
           {{"S 355 GP", 355}, {"S 430 GP", 430}, {"A 690", 345}, {"S 460 GP", 460}});
    grades(c.GradeNamesWTYP, c.GradeFyWTYP, {{"S 355 JR", 355}, {"S 390 GP", 390}, {"A 690", 345}});
    grades(c.GradeNamesJX, c.GradeFyJX, {{"S 240 GP", 240}, {"S 355 GP", 355}, {"A 690", 345}});
    SyncCounts(c);
    return c;
}

inline void WriteFile(const QString& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

inline QByteArray ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A window over a catalogue in a fresh folder, which also holds the program (so the settings
// file is "qvjx-stresses.ini" there) and the user's config folder ("config").
struct WindowFixture {
    QTemporaryDir dir;
    ScriptedPlatform platform;
    std::unique_ptr<TForm1> form;

    // `settings`: the text of the settings file beside the program, none when null.
    explicit WindowFixture(const Catalogue& catalogue = MakeGuiCatalogue(), char separator = '.',
                           const QByteArray& settings = QByteArray()) {
        platform.currentDirectory = dir.path();
        platform.programPath = dir.filePath(QStringLiteral("qvjx-stresses"));
        platform.configDirectory = dir.filePath(QStringLiteral("config"));
        WriteFile(dir.filePath(QString::fromLatin1(kCatalogueFileName)), WriteCatalogue(catalogue));
        if (!settings.isNull()) {
            WriteText(SettingsPath(), settings);
        }
        NumberFormat fmt;
        fmt.decimalSeparator = separator;
        form = std::make_unique<TForm1>(platform, fmt);
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        (void)QTest::qWaitForWindowActive(form.get());
    }

    QString SettingsPath() const { return dir.filePath(QStringLiteral("qvjx-stresses.ini")); }
};

// What the window shows, read back for checks: the lines of the combination list, the
// solution picture that is visible, and the combination name of a list line.
inline QStringList Lines(TForm1& form) {
    QStringList lines;
    for (int i = 0; i < form.ListLineCount(); ++i) {
        lines << form.ListLine(i);
    }
    return lines;
}

inline QString VisiblePicture(TForm1& form) {
    QString shown;
    for (auto& [name, picture] : form.solutionPictures) {
        if (picture->isVisibleTo(form.P_QV)) {
            shown += name;
        }
    }
    return shown;
}

// The line the combination list highlights, -1 for none: what the user sees selected.
inline int HighlightedRow(const TForm1& form) {
    const QModelIndexList rows = form.LB_QVJX->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

inline QString Name(TForm1& form, int line) {
    const auto c =
        static_cast<std::size_t>(form.doc.ShownCombinations[static_cast<std::size_t>(line)]);
    return QString::fromStdString(Cp1252ToUtf8(form.doc.combinations.CombinationNames[c].view()));
}

// Opens the material list page with its accelerator, as a user would.
inline void OpenMaterialList(TForm1& f) {
    Key(&f, Qt::Key_M, Qt::AltModifier);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetMaterialList);
    QCOMPARE(QApplication::focusWidget(), f.LblEdit_LengthQV);
    // What is typed next replaces the field's text.
    QCOMPARE(f.LblEdit_LengthQV->selectedText(), f.LblEdit_LengthQV->text());
}

} // namespace qvjx::testing
