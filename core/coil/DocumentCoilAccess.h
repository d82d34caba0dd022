#pragma once
// The writable coil of a document, for the document's own file layer (a data file is read into
// the coil field by field) and the command line's engine. Everything else reads the coil through
// TCoilDocument::Coil() and changes it through the document's operations; the layer check lets
// no window, tool or the automation object include this header.

#include "core/coil/CoilDocument.h"

namespace ovrel {

class DocumentCoilAccess {
public:
    static TEvapCoil& Coil(TCoilDocument& doc) { return *doc.coil_; }
};

}  // namespace ovrel
