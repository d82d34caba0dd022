#include "ui/tools/locations/SelectLocationForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/grid/QtText.h"
#include "ui/shell/WindowSettings.h"
#include "ui/tools/ToolWidgets.h"

namespace ovrel::ui {

namespace {

constexpr int kDetailRows = 10;

}  // namespace

TSelectLocationForm::TSelectLocationForm(QWidget* parent, const std::string& folder)
    : QDialog(parent),
      notifier_(this),
      selection_(std::make_unique<LocationSelection>(folder, notifier_)) {
    setObjectName(QStringLiteral("SelectLocationForm"));
    setWindowTitle(tr("Select Location"));

    accept_button_ = new QPushButton(tr("&Accept"), this);
    NameControl(accept_button_, "acceptButton", tr("Accept"));
    accept_button_->setToolTip(tr("Take the shown place"));
    cancel_button_ = new QPushButton(tr("&Cancel"), this);
    NameControl(cancel_button_, "cancelButton", tr("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(accept_button_);
    buttons->addWidget(cancel_button_);
    buttons->addStretch();

    databases_ = new QComboBox(this);
    NameControl(databases_, "databaseList", tr("Database"));
    regions_ = new QComboBox(this);
    NameControl(regions_, "regionList", tr("Region"));
    search_ = new QLineEdit(this);
    NameControl(search_, "searchField", tr("Search places"));
    search_->setPlaceholderText(tr("Search places by name"));
    search_->setClearButtonEnabled(true);
    places_ = new QListWidget(this);
    NameControl(places_, "placeList", tr("Places"));

    details_ = new QTableWidget(kDetailRows, 2, this);
    NameControl(details_, "detailsGrid", tr("Details"));
    details_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    details_->horizontalHeader()->hide();
    details_->verticalHeader()->hide();
    details_->horizontalHeader()->setStretchLastSection(true);
    details_->setSelectionMode(QAbstractItemView::NoSelection);
    details_->setFocusPolicy(Qt::NoFocus);
    const int row_height = details_->verticalHeader()->defaultSectionSize();
    details_->setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("Max DryBulb")) +
                                    fontMetrics().averageCharWidth() * 3);
    details_->setFixedHeight(row_height * kDetailRows + 2 * details_->frameWidth());
    details_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* lists = new QFormLayout;
    lists->addRow(tr("&Database:"), databases_);
    lists->addRow(tr("&Region:"), regions_);
    lists->addRow(tr("&Search:"), search_);

    auto* right = new QVBoxLayout;
    right->addWidget(details_);
    right->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(places_, 1);
    middle->addLayout(right, 1);

    record_panel_ = new QLabel(this);
    NameControl(record_panel_, "recordPanel", tr("Record"));
    record_panel_->setFrameShape(QFrame::StyledPanel);
    record_panel_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Record 00000 of 00000")));
    location_panel_ = new QLabel(this);
    NameControl(location_panel_, "locationPanel", tr("Location"));
    location_panel_->setFrameShape(QFrame::StyledPanel);
    auto* status = new QHBoxLayout;
    status->addWidget(record_panel_);
    status->addWidget(location_panel_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(lists);
    layout->addLayout(middle, 1);
    layout->addLayout(status);
    resize(fontMetrics().averageCharWidth() * 80, fontMetrics().height() * 26);

    connect(accept_button_, &QPushButton::clicked, this, &TSelectLocationForm::accept);
    connect(cancel_button_, &QPushButton::clicked, this, &TSelectLocationForm::reject);
    connect(databases_, &QComboBox::activated, this, [this](int index) {
        if (index < 0) return;
        if (selection_->SelectDatabase(FromQ(databases_->itemText(index)))) {
            FillRegions();
            FillPlaces();
        } else {
            // The lists stay as they were: the pick list shows the open database again.
            filling_ = true;
            databases_->setCurrentIndex(selection_->DatabaseIndex());
            filling_ = false;
        }
    });
    connect(regions_, &QComboBox::activated, this, [this](int index) {
        if (index < 0) return;
        selection_->SelectRegion(FromQ(regions_->itemText(index)));
        FillPlaces();
    });
    connect(places_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_ || row < 0) return;
        selection_->SelectPlace(row);
        ShowPlace();
    });
    connect(places_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        selection_->SetFilter(FromQ(text));
        FillPlaces();
    });

    const LocationSelectionSettings saved = ReadLocationSelectionSettings(Settings::Program());
    selection_->Restore(saved.database, saved.region, saved.place);
    RestoreWindowPosition(*this, Settings::Program(), false);
}

TSelectLocationForm::~TSelectLocationForm() = default;

void TSelectLocationForm::Preselect(const QString& location) {
    selection_->Preselect(FromQ(location));
    activated_ = false;
}

QString TSelectLocationForm::LocationText() const { return ToQ(selection_->LocationText()); }

void TSelectLocationForm::Activate() {
    activated_ = true;
    filling_ = true;
    search_->clear();
    filling_ = false;
    selection_->Activate();
    FillDatabases();
    FillRegions();
    FillPlaces();
}

void TSelectLocationForm::showEvent(QShowEvent* event) {
    if (!activated_) Activate();
    QDialog::showEvent(event);
    places_->setFocus();
}

void TSelectLocationForm::FillDatabases() {
    filling_ = true;
    databases_->clear();
    databases_->addItems(ToQList(selection_->Databases()));
    databases_->setCurrentIndex(selection_->DatabaseIndex());
    filling_ = false;
}

void TSelectLocationForm::FillRegions() {
    filling_ = true;
    regions_->clear();
    regions_->addItems(ToQList(selection_->Regions()));
    regions_->setCurrentIndex(selection_->RegionIndex());
    filling_ = false;
}

void TSelectLocationForm::FillPlaces() {
    filling_ = true;
    places_->clear();
    for (const auto& place : selection_->Places()) places_->addItem(ToQ(place.name));
    places_->setCurrentRow(selection_->PlaceIndex());
    filling_ = false;
    ShowPlace();
}

void TSelectLocationForm::ShowPlace() {
    const TLocationRecord* shown = selection_->Shown();
    if (shown == nullptr) {
        details_->clearContents();
        record_panel_->clear();
        location_panel_->setText(ToQ(selection_->LocationText()));
        accept_button_->setEnabled(false);
        return;
    }
    const auto rows = LocationDetails(*shown);
    for (int r = 0; r < kDetailRows && r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem(ToQ(rows[static_cast<size_t>(r)][static_cast<size_t>(c)]));
            if (c == 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            details_->setItem(r, c, item);
        }
    }
    record_panel_->setText(ToQ(selection_->RecordStatus()));
    location_panel_->setText(ToQ(selection_->LocationText()));
    accept_button_->setEnabled(true);
}

void TSelectLocationForm::accept() {
    if (selection_->Shown() == nullptr) return;
    QDialog::accept();
}

void TSelectLocationForm::done(int result) {
    Settings program = Settings::Program();
    WriteLocationSelectionSettings(program, {selection_->Database(), selection_->Region(),
                                             selection_->SavedPlace()});
    SaveWindowPosition(*this, program);
    // The next showing reads the saved selection again.
    selection_->Restore(selection_->Database(), selection_->Region(), selection_->SavedPlace());
    activated_ = false;
    QDialog::done(result);
}

}  // namespace ovrel::ui
