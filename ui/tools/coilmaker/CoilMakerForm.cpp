#include "ui/tools/coilmaker/CoilMakerForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/coil/CoilDocument.h"
#include "io/Folders.h"
#include "io/Settings.h"
#include "io/WindowPosition.h"
#include "ui/shell/TextEditorForm.h"
#include "ui/tools/coilmaker/CoilMakerRows.h"
#include "ui/tools/fintube/FatEditor.h"

namespace ovrel::ui {
namespace {

constexpr const char* kFormName = "CoilMakerForm";

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TCoilMakerForm::TCoilMakerForm(CoilMakersDatabase& makers, QWidget* parent)
    : QDialog(parent), makers_(makers), text_editor_(&TTextEditorForm::EditFile) {
    setObjectName(kFormName);
    setWindowTitle(tr("Coil Maker"));
    setSizeGripEnabled(true);

    auto* maker_caption = new QLabel(tr("&Manufacturer"), this);
    maker_list_ = new QComboBox(this);
    maker_list_->setObjectName(QStringLiteral("CBMnf"));
    maker_list_->setAccessibleName(tr("Manufacturer"));
    maker_list_->setEnabled(false);
    maker_caption->setBuddy(maker_list_);
    edit_button_ = new QToolButton(this);
    edit_button_->setObjectName(QStringLiteral("SpeedButton1"));
    edit_button_->setAccessibleName(tr("Edit Coil Database"));
    edit_button_->setToolTip(tr("Edit Coil Database"));
    edit_button_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    edit_button_->setVisible(false);

    model_ = new QStandardItemModel(0, kMakerColumnCount, this);
    ShowHeaders();
    report_list_ = new QTableView(this);
    report_list_->setObjectName(QStringLiteral("ListView1"));
    report_list_->setAccessibleName(tr("Tube models"));
    report_list_->setModel(model_);
    report_list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    report_list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    report_list_->setSelectionMode(QAbstractItemView::SingleSelection);
    report_list_->setShowGrid(true);
    report_list_->setWordWrap(false);
    report_list_->setTabKeyNavigation(false);
    report_list_->verticalHeader()->hide();
    report_list_->horizontalHeader()->setStretchLastSection(true);
    const int em = fontMetrics().averageCharWidth();
    for (int i = 0; i < kMakerColumnCount; ++i)
        report_list_->setColumnWidth(i, (MakerColumns()[i].Width + 3) * em);
    connect(report_list_, &QAbstractItemView::doubleClicked, this, [this] { accept(); });

    auto* current_caption = new QLabel(tr("Current:"), this);
    current_label_ = new QLabel(this);
    current_label_->setObjectName(QStringLiteral("CurrentTubeLabel"));
    current_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    current_label_->setForegroundRole(QPalette::PlaceholderText);
    current_caption->setForegroundRole(QPalette::PlaceholderText);

    auto* buttons = new QDialogButtonBox(this);
    accept_button_ = buttons->addButton(tr("&Accept"), QDialogButtonBox::AcceptRole);
    accept_button_->setObjectName(QStringLiteral("AcceptButton"));
    accept_button_->setAccessibleName(tr("Accept"));
    accept_button_->setDefault(true);
    cancel_button_ = buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    cancel_button_->setObjectName(QStringLiteral("CancelButton"));
    cancel_button_->setAccessibleName(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TCoilMakerForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TCoilMakerForm::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(maker_caption);
    top->addWidget(maker_list_, 1);
    top->addWidget(edit_button_);
    auto* current = new QHBoxLayout;
    current->addWidget(current_caption);
    current->addWidget(current_label_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(report_list_, 1);
    layout->addLayout(current);
    layout->addWidget(buttons);

    connect(maker_list_, &QComboBox::activated, this,
            [this](int index) { ChooseMaker(maker_list_->itemText(index)); });
    connect(edit_button_, &QToolButton::clicked, this, &TCoilMakerForm::EditDatabase);

    constexpr int kWidthInChars = 112;  // the twelve columns with their usual texts
    resize(kWidthInChars * em, 24 * fontMetrics().height());
}

void TCoilMakerForm::SetModelRecord(const TModelRec& record) { record_ = record; }
void TCoilMakerForm::SetEditButtonVisible(bool visible) { edit_button_->setVisible(visible); }
void TCoilMakerForm::SetMakerListEnabled(bool enabled) { maker_list_->setEnabled(enabled); }

void TCoilMakerForm::FillMakers() {
    maker_list_->clear();
    for (const std::string& name : makers_.MakerNames()) maker_list_->addItem(Q(name));
}

void TCoilMakerForm::ShowHeaders() {
    QStringList headers;
    for (int i = 0; i < kMakerColumnCount; ++i) headers << Q(MakerColumnCaption(i));
    model_->setHorizontalHeaderLabels(headers);
}

void TCoilMakerForm::FillList() {
    model_->removeRows(0, model_->rowCount());
    ShowHeaders();  // in the session's units, which may have changed since the last showing
    for (const MakerModel& m : models_) {
        QList<QStandardItem*> row;
        for (const std::string& text : MakerRowTexts(m)) row << new QStandardItem(Q(text));
        model_->appendRow(row);
    }
    // Each column at least as wide as its caption and its longest text.
    report_list_->resizeColumnsToContents();
}

void TCoilMakerForm::ChooseMaker(const QString& maker) {
    maker_ = maker;
    makers_.LoadMaker(maker.toStdString());
    models_ = makers_.Models();
    FillList();
    SelectRow(models_.empty() ? -1 : 0);
    report_list_->setFocus();
}

void TCoilMakerForm::Activate() {
    FillMakers();
    const QString maker = Q(record_.Mnf);
    const int index = maker_list_->findText(maker, Qt::MatchFixedString);
    maker_list_->setCurrentIndex(index);
    ChooseMaker(index >= 0 ? maker_list_->itemText(index) : maker);
    const int match = MatchMakerRow(models_, record_);
    if (match >= 0) SelectRow(match);
    report_list_->setFocus();
    current_label_->setText(Q(CurrentTubeText(record_)));
    // The window grows to show every column.
    int needed = 2 * report_list_->frameWidth() + report_list_->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < kMakerColumnCount; ++i) needed += report_list_->columnWidth(i);
    needed += layout()->contentsMargins().left() + layout()->contentsMargins().right();
    if (width() < needed) resize(needed, height());
}

int TCoilMakerForm::SelectedRow() const {
    const QModelIndexList rows = report_list_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void TCoilMakerForm::SelectRow(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        report_list_->clearSelection();
        return;
    }
    report_list_->selectRow(row);
    report_list_->scrollTo(model_->index(row, 0));
}

void TCoilMakerForm::accept() {
    const int row = SelectedRow();
    if (row < 0 || row >= static_cast<int>(models_.size())) return;
    record_.Mnf = maker_.toStdString();
    CopyMakerModel(models_[static_cast<size_t>(row)], record_);
    QDialog::accept();
}

void TCoilMakerForm::EditDatabase() {
    // The user's copy is the one written; while there is none the installed copy is its start.
    const QString user = Q(makers_.UserFile());
    const QString read = QFileInfo::exists(user) ? user : Q(makers_.InstalledFile());
    if (!text_editor_ || !text_editor_(this, read, user)) return;
    makers_.Invalidate();
    const std::string chosen = maker_.toStdString();
    FillMakers();
    const int index = maker_list_->findText(maker_, Qt::MatchFixedString);
    maker_list_->setCurrentIndex(index);
    ChooseMaker(Q(chosen));
    const int match = MatchMakerRow(models_, record_);
    if (match >= 0) SelectRow(match);
    report_list_->setFocus();
}

void TCoilMakerForm::showEvent(QShowEvent* event) {
    Settings store = Settings::Program();
    WindowPlacement current{x(), y(), width(), height(), false, 0};
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    const WindowPlacement p = RestorePosition(store, kFormName, current,
                                              {screen.width(), screen.height()}, false, true);
    setGeometry(p.Left, p.Top, p.Width, p.Height);
    Activate();
    QDialog::showEvent(event);
}

void TCoilMakerForm::done(int result) {
    Settings store = Settings::Program();
    try {
        SavePosition(store, kFormName, {x(), y(), width(), height(), false, 0});
    } catch (const std::exception&) {
        // A settings folder that cannot be written costs the window its place, nothing more.
    }
    QDialog::done(result);
}

bool ChooseCoilMaker(TCoilMakerForm& form, TCoilDocument& doc) {
    form.SetModelRecord(doc.Coil().Geometry.ModelRecord());
    form.SetEditButtonVisible(false);
    form.SetMakerListEnabled(true);
    if (form.exec() != QDialog::Accepted) return false;
    TakeMakerModel(doc, form.ModelRecord());
    return true;
}

}  // namespace ovrel::ui
