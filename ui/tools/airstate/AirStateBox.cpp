#include "ui/tools/airstate/AirStateBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QMenu>
#include <QToolBar>

#include <vector>

#include "core/fluids/PsyPointFile.h"
#include "ui/grid/EntryGrid.h"
#include "ui/grid/QtText.h"
#include "ui/shell/FileDialogs.h"
#include "ui/shell/Help.h"
#include "ui/shell/MessageBoxes.h"

namespace ovrel::ui {

namespace {

// The Qt filter of a "Name (*.ext)|*.ext" filter text.
QString QtFilter(std::string_view filter) {
    const auto bar = filter.find('|');
    return ToQ(filter.substr(0, bar));
}

}  // namespace

// ---------------------------------------------------------------------------------------

TAirConBox::TAirConBox(QWidget* parent)
    : TTechForm(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    for (TechAction a : {TechAction::Solve, TechAction::Print, TechAction::Reset, TechAction::About})
        SetActionVisible(a, false);
    for (TechAction a : {TechAction::Open, TechAction::Save, TechAction::Copy, TechAction::Paste,
                         TechAction::View, TechAction::Align, TechAction::Help,
                         TechAction::Cancel, TechAction::Accept})
        SetActionVisible(a, true);
    Action(TechAction::Align)->setToolTip(tr("Realign"));
    SetActionHandler(TechAction::Help, [this] {
        if (!help_file_.isEmpty()) OpenHelp(this, FromQ(help_file_));
    });
}

void TAirConBox::SetupWindow() {
    SetActionVisible(TechAction::Paste, false);
    SetActionVisible(TechAction::Solve, false);
    SetActionVisible(TechAction::Copy, false);
    SetActionVisible(TechAction::Print, false);
    SetActionVisible(TechAction::View, true);
    SetActionHandler(TechAction::Open, [this] { OpenCommand(); });
    SetActionHandler(TechAction::Save, [this] { SaveCommand(); });
    SetActionHandler(TechAction::View,
                     [this] { QApplication::clipboard()->setText(TableText()); });
    // One panel: the status of the item.
    for (int panel = 1; panel < kPanelCount; ++panel) SetPanelText(panel, {});
    SetStatus(ToQ(kStatusReady));
}

void TAirConBox::SetCopyXmlHandler(std::function<void()> handler) {
    QAction* xml = WindowMenu()->findChild<QAction*>(QStringLiteral("CopytoXML1"));
    if (xml == nullptr) {
        for (QAction* a : WindowMenu()->actions())
            if (a->objectName() == QStringLiteral("CopytoXML1")) xml = a;
    }
    if (xml == nullptr) return;
    disconnect(xml, &QAction::triggered, nullptr, nullptr);
    connect(xml, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
}

void TAirConBox::AlignWindow() {
    Align();
    const int wanted = ToolBar()->sizeHint().width();
    if (width() < wanted) resize(wanted, height());
}

void TAirConBox::closeEvent(QCloseEvent* event) {
    TTechForm::closeEvent(event);
    if (event->isAccepted()) emit Closed();
}

QString TAirConBox::TableText() const {
    std::vector<std::vector<std::string>> rows;
    const int cols = Grid()->ColCount();
    std::vector<std::string> header;
    for (int c = 0; c < cols; ++c) header.push_back(FromQ(Grid()->Cell(c, 0).trimmed()));
    rows.push_back(header);
    for (int r = 1; r < Grid()->RowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < cols; ++c)
            cells.push_back(FromQ(Grid()->model()->index(r - 1, c).data().toString()));
        rows.push_back(cells);
    }
    return ToQ(CommaTable(rows));
}

void TAirConBox::OpenCommand() {
    Grid()->CommitEdit();
    const QString path =
        OpenFileName(this, tr("Open"), folder_, file_filter_);
    if (path.isEmpty()) return;
    if (auto error = LoadItem(FromQ(path))) MessageBoxes::Error(this, ToQ(*error));
}

void TAirConBox::SaveCommand() {
    Grid()->CommitEdit();
    if (!CanSave()) return;
    QFileDialog dialog(this, tr("Save"), folder_, file_filter_);
    PrepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(default_suffix_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    if (auto error = SaveItem(FromQ(dialog.selectedFiles().first())))
        MessageBoxes::Error(this, ToQ(*error));
}

// ---------------------------------------------------------------------------------------

TAirStateBox::TAirStateBox(TPsyPoint& item, QWidget* parent)
    : TAirConBox(parent), editor_(item) {
    setObjectName(QStringLiteral("AirStateBox"));
    setWindowTitle(tr("Moist Air State"));
    file_filter_ = QtFilter(kPsxFilter);
    default_suffix_ = ToQ(kPsxExtension);
    folder_ = ToQ(PsxFolder());
    help_file_ = QStringLiteral("airstatedlg.htm");
    Action(TechAction::Open)->setToolTip(tr("Load air state"));
    Action(TechAction::Save)->setToolTip(tr("Save air state"));
    Action(TechAction::Copy)->setToolTip(tr("Copy db/wb to clipboard"));
    Action(TechAction::View)->setToolTip(tr("Copy table to clipboard"));

    TEntryGrid* grid = Grid();
    // A typed value outside a row's limits is refused with a box over this window.
    grid->SetNotifier(&notifier_);
    QStringList lines;
    for (int r = 0; r < kAirStateRowCount; ++r) lines << ToQ(AirStateRowSpec(r));
    grid->SetLines(lines);
    struct RowUnits {
        int row;
        TUnitsType type;
        int shown;
    };
    static constexpr RowUnits kUnits[] = {
        {kRowPressure, utPressureBar, 0},     {kRowDryBulb, utTemperature, 0},
        {kRowWetBulb, utTemperature, 0},      {kRowEnthalpy, utEnthalpy, 0},
        {kRowMoisture, utHumidity, 1},        {kRowRelHumidity, utProportion, 1},
        {kRowDewPoint, utTemperature, 0},     {kRowVapourPressure, utPressure, 0},
        {kRowSatPressure, utPressure, 0},     {kRowDensity, utDensity, 0},
        {kRowSpecificHeat, utSpecificHeat, 0},
    };
    for (const RowUnits& u : kUnits) {
        const AirStateRowInfo* info = AirStateRowOf(u.row);
        grid->SetRowUnits(u.row, u.type, 0, 1, info->auto_override ? ft_AutoOverride : ft_Fixed,
                          u.shown, 0);
    }
    grid->SetRowSigDigs(kRowPressure, 6);
    grid->SetAlwaysShowCell(true);
    connect(grid, &TEntryGrid::OnDoSetData, this, &TAirStateBox::RowCommitted);
    SetCopyXmlHandler([this] { CopyXmlCommand(); });
    SetupWindow();
    SetEditItemName(true);
    SetEditPressure(true);
    ShowItem();
    Align();
}

void TAirStateBox::SetupWindow() {
    TAirConBox::SetupWindow();
    SetActionHandler(TechAction::Copy, [this] { CopyCommand(); });
    SetActionHandler(TechAction::Paste, [this] { PasteCommand(); });
    SetActionVisible(TechAction::Copy, true);
    SetActionVisible(TechAction::Paste, true);
}

void TAirStateBox::SetEditItemName(bool on) {
    edit_name_ = on;
    for (int r = kRowName; r <= kRowSpecificHeat; ++r)
        Grid()->SetRowEnabled(r, AirStateEditor::RowEditable(r, edit_name_, edit_pressure_));
    // The current cell stays off the rows that cannot be edited: the first one that can.
    TEntryGrid* grid = Grid();
    if (grid->Row() > 0 && grid->RowEnabled(grid->Row())) return;
    for (int r = kRowName; r <= kRowSpecificHeat; ++r) {
        if (grid->RowEnabled(r)) {
            grid->SetCurrentCell(1, r);
            return;
        }
    }
}

void TAirStateBox::SetEditPressure(bool on) {
    edit_pressure_ = on;
    SetEditItemName(edit_name_);
}

QString TAirStateBox::ValueText(int row) const {
    return Grid()->model()->index(row - 1, 1).data().toString();
}

QString TAirStateBox::UnitsText(int row) const {
    return Grid()->model()->index(row - 1, Grid()->UnitsCol()).data().toString();
}

void TAirStateBox::ShowItem() {
    TEntryGrid* grid = Grid();
    grid->SetCell(1, kRowName, ToQ(editor_.Point().ItemName));
    for (int r = kRowPressure; r <= kRowSpecificHeat; ++r) {
        if (editor_.ShowsValue(r)) {
            grid->SetValue(1, r, AirStateEditor::RowValue(editor_.State(), r));
        } else {
            grid->SetCell(1, r, QString());  // no figures of another state beside the inputs
        }
        grid->SetValueHighlight(r, editor_.IsInput(r));
    }
    grid->viewport()->update();
    SetStatus(ToQ(editor_.Status()));
}

void TAirStateBox::RowCommitted(int col, int row) {
    if (col != 1) return;
    if (row == kRowName) {
        editor_.EditName(FromQ(Grid()->Cell(1, kRowName)));
    } else if (row >= kRowPressure && row < kRowSpecificHeat) {
        editor_.EditRow(row, Grid()->GetNumber(row));
    }
    ShowItem();
}

std::optional<std::string> TAirStateBox::LoadItem(const std::string& path) {
    auto error = editor_.Open(path);
    ShowItem();
    return error;
}

std::optional<std::string> TAirStateBox::SaveItem(const std::string& path) {
    auto error = editor_.Save(path);
    ShowItem();
    return error;
}

bool TAirStateBox::CanSave() {
    if (editor_.IsReady()) return true;
    SetStatus(ToQ(kCantSaveInvalid));
    return false;
}

std::optional<std::string> TAirStateBox::OpenFile(const std::string& path) {
    Grid()->CommitEdit();
    return LoadItem(path);
}

std::optional<std::string> TAirStateBox::SaveFile(const std::string& path) {
    Grid()->CommitEdit();
    return SaveItem(path);
}

QString TAirStateBox::CopyCommand() {
    Grid()->CommitEdit();
    const QString text = ToQ(editor_.CopyText());
    QApplication::clipboard()->setText(text);
    return text;
}

void TAirStateBox::PasteCommand() {
    Grid()->CommitEdit();
    PasteText(QApplication::clipboard()->text());
}

void TAirStateBox::PasteText(const QString& text) {
    const auto error = editor_.Paste(FromQ(text));
    ShowItem();
    if (error) MessageBoxes::Error(this, ToQ(*error));
}

QString TAirStateBox::CopyXmlCommand() {
    Grid()->CommitEdit();
    std::vector<std::string> units;
    std::vector<std::string> values;
    for (int r = kRowPressure; r <= kRowSpecificHeat; ++r) {
        units.push_back(FromQ(UnitsText(r)));
        values.push_back(FromQ(ValueText(r)));
    }
    const QString text = ToQ(AirStateXml(FromQ(ValueText(kRowName)), units, values));
    QApplication::clipboard()->setText(text);
    return text;
}

QString TAirStateBox::ViewCommand() {
    Grid()->CommitEdit();
    const QString text = TableText();
    QApplication::clipboard()->setText(text);
    return text;
}

void TAirStateBox::Leave() {
    Grid()->CommitEdit();
    editor_.Leave();
    ShowItem();
}

void TAirStateBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            editor_.Activate();
            ShowItem();
        } else {
            Leave();
        }
    }
    TAirConBox::changeEvent(event);
}

void TAirStateBox::AcceptActionExecute() {
    Grid()->CommitEdit();
    SetModalResult(editor_.Accept() == DialogResult::Ok ? mrOk : mrCancel);
}

void TAirStateBox::CancelActionExecute() { SetModalResult(mrCancel); }

void TAirStateBox::showEvent(QShowEvent* event) {
    TAirConBox::showEvent(event);
    // The tool bar has its height only once it is shown.
    if (!aligned_) AlignWindow();
    aligned_ = true;
}

void TAirStateBox::closeEvent(QCloseEvent* event) {
    Leave();
    TAirConBox::closeEvent(event);
}

}  // namespace ovrel::ui
