#pragma once

// The main window. Its handlers keep the names the whole team uses for them; each subsystem
// defines its handlers in a file of its own in app/mainwindow/ (DesignHandlers.cpp,
// CatalogueHandlers.cpp, ...), so the core folders never hold window code. A handler reads the
// user's event, changes the design document through the core, then shows the document in the
// controls; nothing reads a control back as an input.

#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/widgets/UserSelectionView.h"
#include "document/DesignFile.h"
#include "document/Document.h"
#include "reports/ReportFileNames.h"

class QAction;
class QCloseEvent;
class QActionGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSvgWidget;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace qvjx {

class CombinationChart;

struct Settings;
struct UnitLabelTexts;
struct TextReportInput;
class CombinationListModel;
class TStressesAboutBox;
class EventBinder;
class Platform;

// The window's font family: `current` when it is "Segoe UI" (any case), otherwise the first
// of "Segoe UI", "Tahoma", "Liberation Sans" and "DejaVu Sans" (metric-compatible stand-ins
// the product installs) found among the `installed` families; "Segoe UI" when none is.
QString UIFontFamily(const QString& current, const QStringList& installed);

// A radio group of the built-up page: a titled box with one radio button per item.
struct RadioGroup {
    QGroupBox* box = nullptr;
    std::vector<QRadioButton*> items;

    // Replaces the items: laid out in `columns` columns filled one after the other, the first
    // one checked.
    void SetItems(const QStringList& texts, int columns = 1);
    // The text of the checked item, empty when there is none.
    QString CheckedText() const;
};

class TForm1 : public QMainWindow {
public:
    // Builds the window and runs FormCreate. A missing or refused catalogue stops FormCreate
    // there and leaves the program's exit status in StartUpExitCode.
    TForm1(Platform& platform, NumberFormat fmt, QWidget* parent = nullptr);
    ~TForm1() override;

    // Set when start-up could not go on (no usable catalogue): the window must not be shown,
    // and the program ends with this status once the window is gone. Ending the process from
    // inside the constructor would skip the teardown of everything built so far.
    std::optional<int> StartUpExitCode() const { return m_startUpExitCode; }

    // ---- The design ---------------------------------------------------------------------------
    // Everything the user has chosen and everything computed from it; the controls show it.
    Document doc;
    // "m" or "ft".
    QString LengthUnitText() const;

    // ---- Controls (also reachable by objectName) ------------------------------------------
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetStresses = nullptr;
    QWidget* TabSheetMaterialList = nullptr;
    QWidget* TabSheetStresses_Own = nullptr;
    QWidget* TabSheetChart = nullptr;
    QLineEdit* Edit_VersionInfo = nullptr;
    QLabel* SB1Panel0 = nullptr;
    QLabel* SB1Panel1 = nullptr;

    // Design page.
    QGroupBox* GB_Input = nullptr;
    QLabel *Lbl_Moment = nullptr, *Lbl_MomentUnit = nullptr;
    QLabel *Lbl_Load = nullptr, *Lbl_LoadUnit = nullptr;
    QLabel *Lbl_Deflection = nullptr, *Lbl_DeflectionUnit = nullptr;
    QLineEdit *Edit_Moment = nullptr, *Edit_Load = nullptr, *Edit_Deflection = nullptr;
    QGroupBox* GB_KingPiles = nullptr;
    QLabel *Lbl_QVN = nullptr, *Lbl_QVN_Form = nullptr;
    QComboBox *CB_KingPiles = nullptr, *CB_QVForm = nullptr;
    QGroupBox* GB_SteelGrades = nullptr;
    QLabel *Lbl_SteelGradesQV = nullptr, *Lbl_SteelGradesWTYP = nullptr,
           *Lbl_SteelGradesJX = nullptr;
    QComboBox *CB_SteelGradesQV = nullptr, *CB_SteelGradesWTYP = nullptr,
              *CB_SteelGradesJX = nullptr;
    QFrame* Bevel1 = nullptr;
    QGroupBox* GB_Sfmin = nullptr;
    QLabel *Lbl_SfminResult = nullptr, *Lbl_Sf_Text = nullptr;
    QLineEdit *Edit_Sfmin = nullptr, *Edit_SfMax = nullptr;
    QGroupBox* GB_SafetyFactors = nullptr;
    QLabel *Lbl_SFQV = nullptr, *Lbl_SFWTYP = nullptr, *Lbl_SFJX = nullptr;
    QLabel *Lbl_QVResult = nullptr, *Lbl_WTYPResult = nullptr, *Lbl_JXResult = nullptr;
    QGroupBox* GB_SheetPiles = nullptr;
    ItemListBox* LB_SheetPiles = nullptr;
    QGroupBox* GB_QVJX = nullptr;
    ListBox* LB_QVJX = nullptr;
    QListWidget* LB_Empty = nullptr;
    QLabel* Lbl_Sorting = nullptr;
    QComboBox* CB_Sorting = nullptr;
    QGroupBox* GB_SystemProperties = nullptr;
    QTableWidget* SG_Properties = nullptr;

    // Chart page.
    CombinationChart* Chart_QVJX = nullptr;
    QMenu* PopupMenuChart = nullptr;
    QAction *PU_SaveChartPng = nullptr, *PU_SaveChartSvg = nullptr;

    // Picture strip.
    QWidget* P_QV = nullptr;
    std::map<QString, QSvgWidget*> solutionPictures; // by objectName, "TI_QV_12" ...
    QSvgWidget* TI_Logo = nullptr;
    QWidget* Panel1 = nullptr;

    // Material list page.
    QLabel* Lbl_QVCombination = nullptr;
    QGroupBox* GB_LengthQVJX = nullptr;
    QLabel *Lbl_LengthQV = nullptr, *Lbl_LengthWT = nullptr, *Lbl_LengthYP = nullptr,
           *Lbl_LengthJX = nullptr;
    QLineEdit *LblEdit_LengthQV = nullptr, *LblEdit_LengthWT = nullptr, *LblEdit_LengthYP = nullptr,
              *LblEdit_LengthJX = nullptr;
    QLabel *Lbl_LengthQVUnits = nullptr, *Lbl_LengthWTUnits = nullptr, *Lbl_LengthYPUnits = nullptr,
           *Lbl_LengthJXUnits = nullptr;
    QLabel *Image_ok_QV = nullptr, *Image_Ok_WT = nullptr, *Image_Ok_YP = nullptr,
           *Image_Ok_JX = nullptr;
    QLabel* Lbl_Notes_Length = nullptr;
    QGroupBox* GB_WallLength = nullptr;
    QLabel *Lbl_LengthWall = nullptr, *Lbl_LengthWallUnits = nullptr;
    QLineEdit* Edit_LengthWall = nullptr;
    QLabel* Lbl_NbOfSystems = nullptr;
    QLineEdit* Edit_NbOfSystems = nullptr;
    QLabel *Lbl_LengthTotalWall = nullptr, *Lbl_LengthTotalWallResults = nullptr,
           *Lbl_LengthTotalWallUnits = nullptr;
    QLabel *Lbl_Weight_m2 = nullptr, *Lbl_Weight_m2Results = nullptr, *Lbl_Weight_m2Units = nullptr;
    QLabel *Lbl_Width_Sys = nullptr, *Lbl_Width_SysResults = nullptr, *Lbl_Width_SysUnits = nullptr;
    QGroupBox* GB_Sketch_QV = nullptr;
    QLabel* I_Sketch_QV = nullptr;
    QPushButton* SB_Sketch_QV = nullptr;
    QTableWidget* MaterialList = nullptr;

    // Built-up page.
    QGroupBox* GB_InputData_Own = nullptr;
    QLineEdit *Edit_Moment_Own = nullptr, *Edit_Load_Own = nullptr, *Edit_Deflection_Own = nullptr;
    QLabel *Lbl_MomentUnit_Own = nullptr, *Lbl_LoadUnit_Own = nullptr,
           *Lbl_DeflectionUnit_Own = nullptr;
    QGroupBox* GB_SteelGrades_Own = nullptr;
    QComboBox *CB_SteelGradesQV_Own = nullptr, *CB_SteelGradesWTYP_Own = nullptr,
              *CB_SteelGradesJX_Own = nullptr;
    RadioGroup RG_Intermediary_Own, RG_QV_Own, RG_QV_Thick_Own, RG_QV_Comb_Own;
    QGroupBox* GB_Properties = nullptr;
    QLabel *Lbl_SxQV_Res = nullptr, *Lbl_SxWTYP_Res = nullptr, *Lbl_AxSystem_Res = nullptr,
           *Lbl_IxSystem_Res = nullptr, *Lbl_Weight_A_60_Res = nullptr,
           *Lbl_Weight_A_100_Res = nullptr;
    QLabel *Lbl_Sx_Units = nullptr, *Lbl_Sx_Units_b = nullptr, *Lbl_Ax_Units = nullptr,
           *Lbl_Ix_Units = nullptr, *Lbl_g_Units = nullptr, *Lbl_g_Units_b = nullptr;
    QGroupBox* GB_SF_Own = nullptr;
    QLabel *Lbl_SfQVResult_Own = nullptr, *Lbl_SfWTYPResult_Own = nullptr,
           *Lbl_SfJXResult_Own = nullptr, *Lbl_SfMin_Own = nullptr;

    // Menus.
    QMenu *MenuFile = nullptr, *MenuUnits = nullptr, *MenuSearchOption = nullptr,
          *MenuHelp = nullptr, *PopupMenuPrint = nullptr;
    QAction *MenuNew = nullptr, *MenuOpen = nullptr, *MenuSave = nullptr, *MenuSaveAs = nullptr,
            *MenuSeparatorRecent = nullptr, *MenuSeparatorFiles = nullptr;
    std::vector<QAction*> MenuRecentFiles; // "&1 Wall A.qvjx" ...
    QAction *MenuPrint = nullptr, *MenuPrintToFile = nullptr, *MenuSeparator = nullptr,
            *MenuClose = nullptr;
    QAction *MenuMetric = nullptr, *MenuImperial = nullptr;
    QAction *MenuSelectCombination = nullptr, *MenuSelectSfmin = nullptr, *MenuSeparator2 = nullptr,
            *MenuSelectWallLength = nullptr, *MenuSelectNumberOfSystems = nullptr,
            *MenuSeparator3 = nullptr, *MenuQVCatalogue = nullptr, *MenuQVOwn = nullptr;
    QAction* MenuAbout = nullptr;
    QAction *PU_Print = nullptr, *PU_MenuSeparator = nullptr, *PU_ExportToTxtFile = nullptr;

    // ---- Start-up ---------------------------------------------------------------------------
    void FormCreate();
    void FormClose();

    // ---- Settings file ------------------------------------------------------------------------
    // Beside the program when that file can be written there, else the user's own file in the
    // config folder. Until the user has one, the settings come from a read-only file beside
    // the program (an administrator's defaults), if there is one.
    struct SettingsLocation {
        QString path;   // where the settings are written
        QString source; // where they are read from, and what writing them starts from
        bool besideProgram = true;
    };
    SettingsLocation SettingsFileLocation() const;
    void ReadSettings();
    void WriteSettings();
    void ApplySettings(const Settings& settings);

    // ---- Units ---------------------------------------------------------------------------------
    void ApplyMetricLabels();
    void ApplyImperialLabels();
    void MenuMetricClick();
    void MenuImperialClick();
    void MenuUnitsClick();
    void ChooseUIFont();
    void SetUpStatusBar();
    void LoadCatalogueFile();
    void FillSelectionLists();

    // ---- Status bar ---------------------------------------------------------------------------
    void SetPanel(int panel, const QString& text);
    QString PanelText(int panel) const;

    // ---- Pages ------------------------------------------------------------------------------
    // The enabled state of a page itself (its tab stays reachable when it is off).
    static bool PageEnabled(const QWidget* page);
    // Makes a page current from code: its show handler runs, the page-change handler not.
    void ActivatePage(QWidget* page);
    void TabSheetStressesShow();
    void TabSheetMaterialListShow();
    void TabSheetStresses_OwnShow();
    void TabSheetChartShow();
    void PageControl1Change();
    void MenuQVOwnClick();
    void MenuQVCatalogueClick();
    void MenuCloseClick();
    // ---- Chart page -----------------------------------------------------------------------------
    // The chart can be used exactly while the list lists combinations; its tab goes with it.
    void ShowChartAvailability();
    // The chart of the list: drawn at once when its page is shown, else when the page is next
    // shown.
    void RefreshChart();
    void ShowChartSelection();
    // A point clicked: its line is selected as a click on the line selects it.
    void Chart_QVJXClick(std::size_t point);
    // Left / Right along the lightest front, Up / Down to the next point above or below, Enter
    // selects the point the keyboard is on. False for any other key.
    bool Chart_QVJXKeyDown(int key);
    QString ChartHint(std::size_t point) const;
    enum class ChartFile { Png, Svg };
    void PU_SaveChartClick(ChartFile kind);
    // Writes the chart to `path`; false (and the message shown) when the file cannot be written.
    bool WriteChartFile(const QString& path, ChartFile kind);

    // The built-up page shows the same M, N and f as the design page.
    void CopyInputsToBuiltUp();

    // Radio menu items: the marks change only through the handlers.
    void SetMenuChecked(QAction* item, bool checked);

    // ---- Steel grades -------------------------------------------------------------------------
    void FillGradeLists();
    void ApplyGradeRules(QComboBox* list);
    // The grade lists as the document has them, then the design they change.
    void ShowGradeLists();
    void ShowConnectorGradeList();
    // The hint of a high-strength king-pile grade, in its list and the status bar.
    void ShowHighStrengthHint();
    void GradesChanged(QObject* sender);
    void CB_SteelGradesQVChange();
    void CB_SteelGradesWTYPChange();
    void CB_SteelGradesJXChange();
    void CB_SteelGradesQV_OwnChange();
    void CB_SteelGradesWTYP_OwnChange();
    void CB_SteelGradesJX_OwnChange();
    void CB_SteelGradesEnter(QLabel* label);
    void CB_SteelGradesExit(QLabel* label);

    // ---- Safety factors -----------------------------------------------------------------------
    void ComputeSafetyFactors();

    // ---- Search --------------------------------------------------------------------------------
    void CB_SolutionChange(QObject* sender);
    // The list after a search, and what it selects.
    void ShowSearchResult(bool found);
    void ShowSheetPileSelection();
    void LB_SheetPilesClick();
    void CB_SortingChange();
    void CB_Enter();
    // The selected line, -1 for none.
    int ListItemIndex() const;
    // The selected line of the document, highlighted and scrolled to (none: no highlight).
    void ShowListSelection();
    void SetListEnabled(bool enabled);
    int ListLineCount() const;
    QString ListLine(int row) const;
    // Caption of GB_QVJX: the number of listed lines and the unit.
    void ShowCombinationCount();

    // ---- Selected combination -----------------------------------------------------------------
    void LB_QVJXClick();
    // Selects a line of the list as the user's click on it does; a row that lists no
    // combination changes nothing.
    void SelectListLine(int row);
    // The selected line's properties, safety factors, material list and picture.
    void ShowSelectedCombination();
    // The menu items of the design modes, and the design page itself.
    void SetDesignModesAvailable(bool available);
    void SetDesignPageEnabled(bool enabled);
    void SetMaterialListEnabled(bool enabled);
    void ShowSolutionPicture(const QString& code);
    void InitPropertiesGrid();
    void SG_PropertiesMouseMove(QPoint pos);
    void GB_SystemPropertiesMouseMove();
    void LB_QVJXMouseMove();
    void ShowEmptyPropertyRow();

    // ---- Design inputs --------------------------------------------------------------------------
    bool NumericKeyFilter(QLineEdit* edit, char32_t key);
    void QuantityEnter(int quantity);
    void QuantityChange(int quantity);
    void QuantityExit(int quantity);
    void Edit_SfminEnter();
    void Edit_SfminChange();
    void Edit_SfminExit();
    void Edit_SfMaxEnter();
    void Edit_SfMaxChange();
    void Edit_SfMaxExit();
    void MenuSelectSfminClick();
    void MenuSelectCombinationClick();
    void RefreshDesign(QObject* sender);

    // ---- Material list ---------------------------------------------------------------------------
    void SetupMaterialListGrid();
    // `kingPileArea`: one section of the wall's own king pile, cm² (see the core function).
    void FillMaterialListSections(const QString& name, std::optional<double> kingPileArea);
    void UpdateMaterialList();
    void LblEdit_LengthQVEnter();
    void LblEdit_LengthQVChange();
    void LblEdit_LengthQVExit();
    void LblEdit_LengthWTEnter();
    void LblEdit_LengthWTChange();
    void LblEdit_LengthWTExit();
    void LblEdit_LengthYPEnter();
    void LblEdit_LengthYPChange();
    void LblEdit_LengthYPExit();
    void LblEdit_LengthJXEnter();
    void LblEdit_LengthJXChange();
    void LblEdit_LengthJXExit();
    void Edit_LengthWallEnter();
    void Edit_LengthWallChange();
    void Edit_LengthWallExit();
    bool Edit_LengthWallKeyPress(char32_t key);
    void Edit_NbOfSystemsEnter();
    void Edit_NbOfSystemsChange();
    void Edit_NbOfSystemsExit();
    bool Edit_NbOfSystemsKeyPress(char32_t key);
    void MenuSelectWallLengthClick();
    void MenuSelectNumberOfSystemsClick();
    void LoadSketch();
    void SB_Sketch_QVClick();

    // The about box, created with the window and kept for the whole run.
    TStressesAboutBox* StressesAboutBox = nullptr;
    void MenuAboutClick();

    // ---- Reports --------------------------------------------------------------------------------
    // True only while PU_PrintClick runs: the printed report is the combination table.
    bool PrintSelectedOnly = false;
    // How long the combination table may take before its progress dialog shows.
    int printProgressDelayMs = 500;
    void MenuPrintClick();
    void PU_PrintClick();
    void PopupMenuPrintPopup();
    // Asks for a printer and prints the summary or the combination table on it.
    void PrintJob();
    // What the window shows, for the reports.
    TextReportInput ReportSnapshot() const;
    // The program's version in the window and the about box, and on the reports.
    void ShowVersion(const QString& version);
    // The combination of each listed line (none while the list explains an empty search).
    std::span<const std::int32_t> ListedCombinations() const;
    void MenuPrintToFileClick();
    void PU_ExportToTxtFileClick();
    // Writes the lines with CR LF, each write checked; a failure is reported (the lines before
    // it stay). False on failure.
    bool WriteReportFile(const QString& path, const std::vector<std::string>& lines);
    // The folder a report, export or PDF was last written to (kept in the settings file); the
    // dialogs open there.
    QString reportFolder;
    // Where a save or print dialog opens: the report folder while it exists, else the
    // working folder.
    QString ReportDialogFolder();
    // The dialogs' proposal for a report of this kind, with its extension.
    QString ProposedReportFile(ReportKind kind, const QString& extension) const;
    void RememberReportFolder(const QString& writtenFile);
    // The save dialog for a text file of this kind; the lines are made once a file is chosen,
    // then written, and the folder remembered when they all were.
    void SaveTextFile(ReportKind kind, const std::function<std::vector<std::string>()>& lines);

    // ---- Design files ---------------------------------------------------------------------------
    // The file the design belongs to; empty for a design never saved or opened.
    QString designPath;
    // The design files used last, most recent first (kept in the settings file).
    std::vector<std::string> recentFiles;
    // The catalogue the window runs on, as design files name it.
    CatalogueIdentity catalogueIdentity;
    void MenuNewClick();
    void MenuOpenClick();
    void MenuSaveClick();
    void MenuSaveAsClick();
    void MenuRecentFileClick(std::size_t item);
    // Opens a design file as if the user had typed and chosen everything it holds; a file that
    // cannot be read is refused with a message and the window keeps what it had. False then.
    bool OpenDesignFile(const QString& path);
    // Writes the design; a failure is reported and the design stays unsaved. False then.
    bool SaveDesignFile(const QString& path);
    // The design differs from its file.
    bool DesignModified() const;
    // When the design has changes not saved: asks whether to save them. False when the user
    // cancels (or the save fails): whatever was about to happen must not.
    bool AskToSaveChanges();
    // Replays a design through the handlers; returns one line per item the window's rules or
    // the catalogue did not take as the file has it.
    std::vector<std::string> ApplyDesign(const DesignFile& file);
    void UpdateWindowTitle();
    void ShowRecentFiles();

    // ---- Built-up system ---------------------------------------------------------------------
    void BuildIntermediaryList();
    void ComputeBuiltUpSystem();
    // The page's result labels and the width in the status bar, in the current units.
    void ShowBuiltUpResults();
    void Edit_Moment_OwnChange();
    void Edit_Load_OwnChange();
    void Edit_Deflection_OwnChange();
    void RG_QV_OwnClick();
    void RG_QV_Thick_OwnClick();
    void RG_QV_Comb_OwnClick();
    void RG_Intermediary_OwnClick();

    Platform& platform() { return m_platform; }
    NumberFormat numberFormat() const { return m_fmt; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    void ApplyUnitLabels(const UnitLabelTexts& t);
    void SwitchUnits(bool toMetric);
    void ShowMaterialListContents(bool shown);
    void BuildMenus();
    void BuildDesignPage();
    void BuildMaterialListPage();
    void BuildBuiltUpPage();
    void BuildChartPage();
    void ConnectChartHandlers();
    void BuildPictureStrip();
    void ConnectDesignHandlers();
    void ConnectGradeHandlers();
    void ConnectPageHandlers();
    void ConnectMaterialListHandlers();
    void ConnectReportHandlers();
    void ConnectBuiltUpHandlers();
    void OwnQuantityChange(int quantity);
    void OwnQuantityExit(int quantity);
    void ShowMaterialGrid();
    void CentreMaterialGrid();
    QLineEdit* LengthEdit(LengthField field) const;
    void LengthEnter(LengthField field);
    void LengthExit(LengthField field);
    void SetLengthBold(LengthField field, bool bold);
    // Reads a length field into `stored`; a text that is no number stores 0, as an empty
    // field does, and returns false (with a message).
    bool StoreLength(LengthField field, double& stored);
    // The wall after anything it depends on changed: from the typed input of its mode.
    void WallInputChanged();
    void ShowTotalWallLength(const QString& text);
    void LengthChangeDone();
    // Puts the focus into a control from code, its text selected as when the user tabs in.
    void ReturnFocusTo(QWidget* control);
    QLineEdit* QuantityEdit(int quantity) const;
    const std::string& QuantityText(int quantity) const;
    void SetQuantityBold(int quantity, bool bold);
    void SetSfMaxRed(bool red);

    void SetTabOrders();
    void ConnectFileHandlers();
    void ScheduleTitleUpdate();
    void RememberRecentFile(const QString& path);
    // Where the open and save dialogs of design files start.
    QString DesignFolder();

    Platform& m_platform;
    NumberFormat m_fmt;
    std::optional<int> m_startUpExitCode;
    QString m_versionText;
    // What the design file holds (as opened or last saved), and the design a new one starts
    // from (the one start-up leaves).
    std::optional<DesignFile> m_savedDesign;
    DesignFile m_newDesign;
    bool m_titleUpdatePending = false;

    EventBinder* m_events = nullptr;
    CombinationListModel* m_listModel = nullptr;
    std::map<QAction*, bool> m_marks;
    bool m_activatingFromCode = false;
    bool m_chartStale = true;
    std::vector<std::uint8_t> m_chartFormOf; // the legend entry of each combination
    int m_sketchTag = 0;
    QPixmap m_okMark, m_noMark; // SB_Sketch_QV's state: 0 "Show sketch", 1 "Hide sketch"
};

} // namespace qvjx
