#include "ui/shell/SetUnitsForm.h"

#include <QAction>
#include <QKeySequence>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/units/UnitSelections.h"
#include "ui/grid/EntryGrid.h"
#include "ui/grid/QtText.h"
#include "ui/grid/logic/GridLayout.h"
#include "ui/shell/WindowSettings.h"

namespace ovrel::ui {
namespace {

constexpr int kDesignWidths[] = {164, 100};
constexpr int kDesignExtraWidth = 24;  // frame and scroll bar
constexpr int kDesignHeight = 420;
constexpr std::string_view kColWidthKey = "ColWidth ";

QAction* AddButton(QToolBar* bar, const QString& text, const QString& name) {
    QAction* action = bar->addAction(text);
    action->setObjectName(name);
    action->setShortcut(QKeySequence::mnemonic(text));  // tool buttons take no focus
    if (QWidget* w = bar->widgetForAction(action)) {
        w->setObjectName(name);
        w->setAccessibleName(QString(text).remove('&'));
    }
    return action;
}

}  // namespace

TSetUnitsForm::TSetUnitsForm(QWidget* parent, std::optional<Settings> settings)
    : QDialog(parent),
      settings_(settings ? std::move(*settings) : Settings::Shared()),
      grid_(new TEntryGrid(this)),
      tool_bar_(new QToolBar(this)),
      status_bar_(new QStatusBar(this)) {
    setObjectName(QString::fromLatin1(kUnitSystemSection.data(),
                                      static_cast<qsizetype>(kUnitSystemSection.size())));
    setWindowTitle(tr("Customise Units"));
    setAccessibleName(tr("Customise Units"));

    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->setAccessibleName(tr("Units of each quantity"));
    grid_->SetColCount(2);
    grid_->SetUnitsCol(-1);
    QStringList lines{QStringLiteral("Property; Units")};
    for (const auto& def : UnitTypeTable()) {
        if (def.type == utNone || def.type == utEnergyPerVol) continue;
        row_types_.push_back(def.type);
        lines << ToQ(def.caption) + QStringLiteral("; enum;;");
    }
    grid_->SetLines(lines);
    for (std::size_t i = 0; i < row_types_.size(); ++i) {
        grid_->SetEnumItems(static_cast<int>(i) + 1, ToQList(UnitDisplayNames(row_types_[i])));
    }
    const double scale = grid_->Scale();
    grid_->SetColWidths({static_cast<int>(settings_.ReadInteger(
                             objectName().toStdString(), std::string(kColWidthKey) + "0",
                             Scaled(kDesignWidths[0], scale))),
                         static_cast<int>(settings_.ReadInteger(
                             objectName().toStdString(), std::string(kColWidthKey) + "1",
                             Scaled(kDesignWidths[1], scale)))});

    tool_bar_->setObjectName(QStringLiteral("ToolBar"));
    tool_bar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(AddButton(tool_bar_, tr("&Metric"), QStringLiteral("SIBtn")), &QAction::triggered, this,
            &TSetUnitsForm::SetMetric);
    connect(AddButton(tool_bar_, tr("&Imperial"), QStringLiteral("ImpBtn")), &QAction::triggered,
            this, &TSetUnitsForm::SetImperial);
    tool_bar_->addSeparator();
    connect(AddButton(tool_bar_, tr("&Accept"), QStringLiteral("AcceptBtn")), &QAction::triggered,
            this, &TSetUnitsForm::accept);
    connect(AddButton(tool_bar_, tr("&Cancel"), QStringLiteral("CancelBtn")), &QAction::triggered,
            this, &TSetUnitsForm::reject);
    status_bar_->setObjectName(QStringLiteral("StatusBar1"));
    status_bar_->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tool_bar_);
    layout->addWidget(grid_, 1);
    layout->addWidget(status_bar_);

    connect(grid_, &TEntryGrid::OnCellSelected, this, [this](int, int row) { ShowStatus(row); });
    connect(grid_, &TEntryGrid::OnDoSetData, this, [this](int, int row) { ShowStatus(row); });

    LoadUnitSystem(table_, settings_);
    SetUnitSystemTable(&table_);

    // First start: the design size; then the place the user left it at.
    resize(Scaled(kDesignWidths[0] + kDesignWidths[1] + kDesignExtraWidth, scale),
           Scaled(kDesignHeight, scale));
    RestoreWindowPosition(*this, settings_, true);
    ShowTable();
}

TSetUnitsForm::~TSetUnitsForm() {
    if (GetUnitSystemTable() == &table_) SetUnitSystemTable(nullptr);
    WriteSettings();
}

void TSetUnitsForm::WriteSettings() {
    // Each write replaces the settings file: only what changed is written.
    const std::string section = objectName().toStdString();
    const QList<int> widths = grid_->ColWidths();
    for (int c = 0; c < widths.size(); ++c) {
        WriteChangedInteger(settings_, section, std::string(kColWidthKey) + std::to_string(c),
                            widths[c]);
    }
    for (const auto& def : UnitTypeTable()) {
        WriteChangedInteger(settings_, kUnitSystemSection, def.caption, table_.Get(def.type));
    }
    SaveWindowPosition(*this, settings_);
}

TUnitsType TSetUnitsForm::RowType(int row) const {
    if (row < 1 || row > static_cast<int>(row_types_.size())) return utNone;
    return row_types_[static_cast<std::size_t>(row) - 1];
}

void TSetUnitsForm::ShowTable() {
    for (std::size_t i = 0; i < row_types_.size(); ++i) {
        const TUnitsType type = row_types_[i];
        grid_->SetValue(1, static_cast<int>(i) + 1,
                        static_cast<long long>(ClampUnitIndex(type, table_.Get(type))));
    }
    ShowStatus(grid_->Row());
}

void TSetUnitsForm::ShowStatus(int row) {
    const TUnitsType type = RowType(row);
    if (type == utNone) {
        status_bar_->clearMessage();
        return;
    }
    const GridValue value = grid_->GetValue(1, row);
    const auto* index = std::get_if<long long>(&value);
    status_bar_->showMessage(
        ToQ(UnitStatusText(type, index != nullptr && *index >= 0 ? static_cast<int>(*index) : 0)));
}

QString TSetUnitsForm::StatusText() const { return status_bar_->currentMessage(); }

void TSetUnitsForm::showEvent(QShowEvent* event) {
    saved_ = table_;
    ShowTable();
    QDialog::showEvent(event);
}

void TSetUnitsForm::SetMetric() {
    table_.SetMetric();
    ShowTable();
    emit UnitSystemChanged();
}

void TSetUnitsForm::SetImperial() {
    table_.SetImperial();
    ShowTable();
    emit UnitSystemChanged();
}

void TSetUnitsForm::accept() {
    grid_->CommitEdit();
    for (std::size_t i = 0; i < row_types_.size(); ++i) {
        const GridValue value = grid_->GetValue(1, static_cast<int>(i) + 1);
        if (const auto* index = std::get_if<long long>(&value); index != nullptr && *index >= 0) {
            table_.Set(row_types_[i], static_cast<std::int32_t>(*index));
        }
    }
    QDialog::accept();
    emit UnitSystemChanged();
}

void TSetUnitsForm::reject() {
    const bool changed = table_.entries() != saved_.entries();
    table_ = saved_;
    ShowTable();
    QDialog::reject();
    if (changed) emit UnitSystemChanged();
}

}  // namespace ovrel::ui
