#include "ui/tools/AirStateBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

#include "core/fluids/PsyPointFile.h"
#include "ui/grid/EntryGrid.h"
#include "ui/grid/QtText.h"
#include "ui/shell/Help.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/shell/ScreenClip.h"

namespace ovrel::ui {

namespace {

QAction* MakeAction(QWidget* owner, const QString& text, const QString& hint, const char* name,
                    QStyle::StandardPixmap icon) {
    auto* action = new QAction(owner->style()->standardIcon(icon), text, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint.isEmpty() ? QString(text).remove(QLatin1Char('&')) : hint);
    return action;
}

// The Qt filter of a "Name (*.ext)|*.ext" filter text.
QString QtFilter(std::string_view filter) {
    const auto bar = filter.find('|');
    return ToQ(filter.substr(0, bar));
}

}  // namespace

// ---------------------------------------------------------------------------------------

TAirConBox::TAirConBox(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("toolBar"));
    toolbar_->setAccessibleName(tr("Tools"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    open_ = MakeAction(this, tr("&Open"), {}, "openAction", QStyle::SP_DialogOpenButton);
    save_ = MakeAction(this, tr("&Save"), {}, "saveAction", QStyle::SP_DialogSaveButton);
    copy_ = MakeAction(this, tr("&Copy"), {}, "copyAction", QStyle::SP_FileLinkIcon);
    paste_ = MakeAction(this, tr("&Paste"), {}, "pasteAction", QStyle::SP_ArrowDown);
    view_ = MakeAction(this, tr("&View"), {}, "viewAction", QStyle::SP_FileDialogDetailedView);
    align_ = MakeAction(this, tr("A&lign"), tr("Realign"), "alignAction",
                        QStyle::SP_BrowserReload);
    help_ = MakeAction(this, tr("&Help"), {}, "helpAction", QStyle::SP_DialogHelpButton);
    cancel_ = MakeAction(this, tr("&Cancel"), {}, "cancelAction", QStyle::SP_DialogCancelButton);
    accept_ = MakeAction(this, tr("&Accept"), {}, "acceptAction", QStyle::SP_DialogOkButton);
    copy_xml_ = new QAction(tr("Copy to &XML"), this);
    copy_xml_->setObjectName(QStringLiteral("copyXmlAction"));
    clip_screen_ = new QAction(tr("Clip &screen"), this);
    clip_screen_->setObjectName(QStringLiteral("clipScreenAction"));
    copy_->setShortcut(QKeySequence::Copy);
    paste_->setShortcut(QKeySequence::Paste);
    open_->setShortcut(QKeySequence::Open);
    save_->setShortcut(QKeySequence::Save);
    help_->setShortcut(QKeySequence::HelpContents);
    for (QAction* a : {open_, save_, copy_, paste_, view_, align_, help_}) toolbar_->addAction(a);
    toolbar_->addSeparator();
    for (QAction* a : {cancel_, accept_}) toolbar_->addAction(a);
    for (QAction* a : toolbar_->actions()) {
        if (QWidget* w = toolbar_->widgetForAction(a); w != nullptr && !a->isSeparator()) {
            w->setObjectName(a->objectName() + QStringLiteral("Button"));
            w->setAccessibleName(a->toolTip());
        }
    }
    auto* menu = new QMenu(this);
    menu->addAction(copy_xml_);
    menu->addAction(clip_screen_);
    menu_button_ = new QToolButton(this);
    menu_button_->setObjectName(QStringLiteral("windowMenuButton"));
    menu_button_->setAccessibleName(tr("Window menu"));
    menu_button_->setToolTip(tr("Window menu"));
    menu_button_->setIcon(style()->standardIcon(QStyle::SP_TitleBarUnshadeButton));
    menu_button_->setMenu(menu);
    menu_button_->setPopupMode(QToolButton::InstantPopup);
    toolbar_->addWidget(menu_button_);

    grid_ = new TEntryGrid(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setAccessibleName(tr("Properties"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("statusLine"));
    status_->setAccessibleName(tr("Status"));
    status_->setFrameShape(QFrame::StyledPanel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar_);
    layout->addWidget(grid_, 1);
    layout->addWidget(status_);

    connect(cancel_, &QAction::triggered, this, &QDialog::reject);
    connect(accept_, &QAction::triggered, this, &QDialog::accept);
    connect(align_, &QAction::triggered, this, &TAirConBox::Align);
    connect(help_, &QAction::triggered, this, [this] {
        if (!help_file_.isEmpty()) OpenHelp(this, FromQ(help_file_));
    });
    connect(clip_screen_, &QAction::triggered, this, [this] {
        const QString message = ClipScreen(*this);
        if (!message.isEmpty()) MessageBoxes::Inform(this, message);
    });
}

void TAirConBox::SetupWindow() {
    paste_->setVisible(false);
    copy_->setVisible(false);
    view_->setVisible(true);
    connect(open_, &QAction::triggered, this, &TAirConBox::OpenCommand);
    connect(save_, &QAction::triggered, this, &TAirConBox::SaveCommand);
    connect(view_, &QAction::triggered, this, [this] {
        QApplication::clipboard()->setText(TableText());
    });
    status_->setText(ToQ(kStatusReady));
}

QString TAirConBox::TableText() const {
    std::vector<std::vector<std::string>> rows;
    const int cols = grid_->ColCount();
    std::vector<std::string> header;
    for (int c = 0; c < cols; ++c) header.push_back(FromQ(grid_->Cell(c, 0).trimmed()));
    rows.push_back(header);
    for (int r = 1; r < grid_->RowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < cols; ++c)
            cells.push_back(FromQ(grid_->model()->index(r - 1, c).data().toString()));
        rows.push_back(cells);
    }
    return ToQ(CommaTable(rows));
}

void TAirConBox::Align() {
    grid_->resizeColumnsToContents();
    const int pad = fontMetrics().averageCharWidth() * 2;
    for (int c = 0; c < grid_->ColCount(); ++c)
        grid_->setColumnWidth(c, grid_->columnWidth(c) + pad);
    int width = 2 * grid_->frameWidth() + grid_->verticalHeader()->width();
    for (int c = 0; c < grid_->ColCount(); ++c) width += grid_->columnWidth(c);
    int height = 2 * grid_->frameWidth() + grid_->horizontalHeader()->height();
    for (int r = 0; r < grid_->model()->rowCount(); ++r) height += grid_->rowHeight(r);
    grid_->setMinimumSize(width, height);
    adjustSize();
    grid_->setMinimumSize(0, 0);
}

void TAirConBox::OpenCommand() {
    grid_->CommitEdit();
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open"), folder_, file_filter_);
    if (path.isEmpty()) return;
    if (auto error = LoadItem(FromQ(path))) MessageBoxes::Error(this, ToQ(*error));
}

void TAirConBox::SaveCommand() {
    grid_->CommitEdit();
    if (!CanSave()) return;
    QFileDialog dialog(this, tr("Save"), folder_, file_filter_);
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
    OpenAction()->setToolTip(tr("Load air state"));
    SaveAction()->setToolTip(tr("Save air state"));
    CopyAction()->setToolTip(tr("Copy db/wb to clipboard"));
    ViewAction()->setToolTip(tr("Copy table to clipboard"));

    TEntryGrid* grid = Grid();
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
    connect(CopyXmlAction(), &QAction::triggered, this, &TAirStateBox::CopyXmlCommand);
    SetupWindow();
    SetEditItemName(true);
    SetEditPressure(true);
    ShowItem();
    Align();
}

void TAirStateBox::SetupWindow() {
    TAirConBox::SetupWindow();
    connect(CopyAction(), &QAction::triggered, this, &TAirStateBox::CopyCommand);
    connect(PasteAction(), &QAction::triggered, this, &TAirStateBox::PasteCommand);
    CopyAction()->setVisible(true);
    PasteAction()->setVisible(true);
}

QString TAirStateBox::Status() const { return StatusLine()->text(); }

void TAirStateBox::SetEditItemName(bool on) {
    edit_name_ = on;
    for (int r = kRowName; r <= kRowSpecificHeat; ++r)
        Grid()->SetRowEnabled(r, AirStateEditor::RowEditable(r, edit_name_, edit_pressure_));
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
        grid->SetValue(1, r, AirStateEditor::RowValue(editor_.State(), r));
        grid->SetValueHighlight(r, editor_.IsInput(r));
    }
    grid->viewport()->update();
    StatusLine()->setText(ToQ(editor_.Status()));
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
    StatusLine()->setText(ToQ(kCantSaveInvalid));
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

bool TAirStateBox::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        editor_.Activate();
        ShowItem();
    } else if (event->type() == QEvent::WindowDeactivate) {
        Leave();
    }
    return TAirConBox::event(event);
}

void TAirStateBox::accept() {
    Grid()->CommitEdit();
    const DialogResult result = editor_.Accept();
    done(result == DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void TAirStateBox::reject() { done(QDialog::Rejected); }

void TAirStateBox::done(int result) {
    Leave();
    TAirConBox::done(result);
}

}  // namespace ovrel::ui
