#pragma once
// The location window: the world locations database's pick lists (databases, regions, places),
// a field that filters the places by name as it is typed, the details of the shown place, the
// record status and its location text. Accept (button, Enter or a double click on a place)
// closes it with OK; the caller then reads the shown record and its location text.

#include <QDialog>

#include <memory>
#include <string>

#include "io/LocationDb.h"
#include "ui/shell/MessageBoxes.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace ovrel::ui {

class TSelectLocationForm : public QDialog {
    Q_OBJECT

public:
    // The database in `folder` (ending with "/"); the user's or the shared one by default.
    explicit TSelectLocationForm(QWidget* parent = nullptr,
                                 const std::string& folder = LocationFolder());
    ~TSelectLocationForm() override;

    // "place, region": the region and the place to select when the window is next shown.
    void Preselect(const QString& location);
    // Reads the index and opens the saved database (done when the window is shown).
    void Activate();

    const LocationSelection& Selection() const { return *selection_; }
    const TLocationRecord* Shown() const { return selection_->Shown(); }
    QString LocationText() const;

    QComboBox* DatabaseList() const { return databases_; }
    QComboBox* RegionList() const { return regions_; }
    QListWidget* PlaceList() const { return places_; }
    QLineEdit* SearchField() const { return search_; }
    QTableWidget* Details() const { return details_; }
    QLabel* RecordPanel() const { return record_panel_; }
    QLabel* LocationPanel() const { return location_panel_; }

public slots:
    void accept() override;  // OK only with a place shown

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FillDatabases();
    void FillRegions();
    void FillPlaces();
    void ShowPlace();

    BoxNotifier notifier_;
    std::unique_ptr<LocationSelection> selection_;
    bool activated_ = false;
    bool filling_ = false;
    QComboBox* databases_;
    QComboBox* regions_;
    QLineEdit* search_;
    QListWidget* places_;
    QTableWidget* details_;
    QLabel* record_panel_;
    QLabel* location_panel_;
    QPushButton* accept_button_;
    QPushButton* cancel_button_;
};

}  // namespace ovrel::ui
