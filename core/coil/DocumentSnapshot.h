#pragma once
// A coil document at one moment: its inputs, its coil with the coil's results and its
// refrigerant, without observers. The windows keep one before and one after every change, so
// that the change can be taken back and made again (TCoilDocument::Restore).

#include <memory>

namespace ovrel {

class TCoilDocument;

class DocumentSnapshot {
public:
    explicit DocumentSnapshot(const TCoilDocument& doc);
    const TCoilDocument& Document() const { return *copy_; }
    // Whether the document's inputs are those of the snapshot: the air, the refrigerant and its
    // temperatures, the coil's geometry, airflow, factors and design values, the design duty
    // the calculation mode, the method and its settings (results are not compared).
    bool SameInputs(const TCoilDocument& doc) const;

private:
    // Shared: a snapshot is never changed, so copies of it may hold the same document.
    std::shared_ptr<const TCoilDocument> copy_;
};

}  // namespace ovrel
