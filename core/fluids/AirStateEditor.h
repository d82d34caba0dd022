#pragma once
// What the moist air state window does, without the window: its twelve rows, the edit of a
// row, the highlight of the two inputs, the leave and close rule that puts the last valid
// state back, Accept, Open and Save of ".psx" files, and the clipboard texts (Copy "db/wb",
// Paste, View as comma text, Copy to XML).
//
// The window writes every row from State() after each operation and draws the value cells of
// the rows for which IsInput() is true in the highlight colour; its status line shows Status().

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/fluids/AirCombin.h"
#include "core/fluids/PsyPoint.h"

namespace ovrel {

inline constexpr std::string_view kStatusReady = "Ready...";
inline constexpr std::string_view kInvalidAirState = "Invalid air state";
inline constexpr std::string_view kCantSaveInvalid = "Can't save invalid data...";

// Row numbers of the state window (row 0 is the caption row).
enum AirStateRow : int {
    kRowName = 1,
    kRowPressure = 2,
    kRowDryBulb = 3,
    kRowWetBulb = 4,
    kRowEnthalpy = 5,
    kRowMoisture = 6,
    kRowRelHumidity = 7,
    kRowDewPoint = 8,
    kRowVapourPressure = 9,
    kRowSatPressure = 10,
    kRowDensity = 11,
    kRowSpecificHeat = 12,
};
inline constexpr int kAirStateRowCount = 13;  // with the caption row

// One property row: its letter, field, texts and limits (base units).
struct AirStateRowInfo {
    int row;
    char letter;  // the property's letter of TAirCombin
    double MoistAirState::*field;
    const char* code;          // the field's name in the XML text ("pa")
    const char* caption;       // "Pressure"
    const char* format_piece;  // "%0.3f; kPa;;"
    double low;
    double high;
    bool auto_override;    // format type ft_AutoOverride (else ft_Fixed)
    bool limits_in_piece;  // the piece already ends with its limits
};
// Rows 2 ... 12 in order.
std::span<const AirStateRowInfo> AirStateRows();
// The row of a property row number (2 ... 12), or nullptr.
const AirStateRowInfo* AirStateRowOf(int row);

// The grid's row specification texts: row 0 "Property;Value;Units", row 1 "Name;%S", rows
// 2 ... 12 the caption, ";", the format piece and the limits ("Pressure;%0.3f; kPa;;60;130").
std::string AirStateRowSpec(int row);

// How the window closes.
enum class DialogResult { None, Ok, Cancel };

class AirStateEditor {
public:
    explicit AirStateEditor(TPsyPoint& point);

    // Called with the item after every change (the dialog's OnEditAirconItem).
    std::function<void(const TPsyPoint&)> OnEditAirconItem;

    const TPsyPoint& Point() const { return point_; }
    const MoistAirState& State() const { return point_.State; }
    const std::string& Status() const { return status_; }
    bool IsReady() const { return status_ == kStatusReady; }
    const TAirCombin& Combin() const { return combin_; }
    // Whether a row is one of the two inputs (drawn highlighted).
    bool IsInput(int row) const;
    // Whether the window shows the row's value: every row while the state is valid; while it
    // is not, only the name, the pressure and the two inputs as typed (the other figures
    // would be those of another state, so their cells stay empty).
    bool ShowsValue(int row) const;
    // The value a property row shows, in base units.
    static double RowValue(const MoistAirState& state, int row);
    // Whether the engineer can edit a row: the name as `edit_name`, the pressure as
    // `edit_pressure`, rows 3 ... 11 always, the specific heat never.
    static bool RowEditable(int row, bool edit_name, bool edit_pressure);

    // The window is activated: the state becomes the last valid state; when it validates the
    // status reads "Ready...", otherwise it shows the validation text.
    void Activate();
    // Row 1 was edited.
    void EditName(std::string_view name);
    // A property row (2 ... 11) was committed with a value in base units. The row's property
    // becomes the newest input (the pressure does not change the inputs), the state follows
    // from the two current inputs at the state's pressure. When that fails the status shows
    // "Invalid air state" or the validation text and the state keeps the values as typed;
    // otherwise the status reads "Ready..." and the state is the last valid one.
    void EditRow(int row, double value);
    // Leaving or closing the window: when the status is not "Ready..." the last valid state
    // is put back.
    void Leave();
    // The result of Accept: OK, or Cancel when the status is not "Ready...".
    DialogResult Accept() const;

    // Copy: dry and wet bulb as "%0.3f/%0.3f".
    std::string CopyText() const;
    // Paste: reads a "db/wb" text at the state's pressure and makes dry and wet bulb the
    // inputs. A text that does not read leaves everything as it was and gives the message.
    std::optional<std::string> Paste(std::string_view text);
    // Open: reads a ".psx" file into the state; gives "Error reading file " + path and leaves
    // the state alone when the file does not hold one valid record.
    std::optional<std::string> Open(const std::string& path);
    // Save: refuses with "Can't save invalid data..." (also shown in the status) when the
    // status is not "Ready..."; otherwise writes the file, or gives the write error.
    std::optional<std::string> Save(const std::string& path);

private:
    void Changed();
    TPsyPoint& point_;
    TAirCombin combin_;
    MoistAirState last_valid_;
    std::string status_ = std::string(kStatusReady);
};

// The View text: each row's cells joined by commas (a cell holding a space, a comma or a
// double quote stands in double quotes, its quotes doubled), each line ended by CR LF.
std::string CommaTable(const std::vector<std::vector<std::string>>& rows);

// The Copy to XML text, lines ended by CR LF: the declaration, the style sheet, an
// "airstate" element with the name and one "item" per property row (2 ... 12) carrying the
// units cell text and the value cell text as shown. Every inserted text is escaped, so the
// result is always well-formed XML.
std::string AirStateXml(std::string_view name, std::span<const std::string> units,
                        std::span<const std::string> values);

}  // namespace ovrel
