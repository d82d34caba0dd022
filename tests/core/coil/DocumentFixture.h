#pragma once
// The document file tests' common set-up: the refrigerant database and the coil makers
// database of the source tree (the user's copy in a temporary folder), a fresh default
// document, and the older binary data file built from a document.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/coil/DocumentCoilAccess.h"
#include "core/coil/CoilDocument.h"
#include "core/coil/CoilFile.h"
#include "core/fluids/RefrigLib.h"
#include "core/geometry/CoilMakers.h"
#include "io/DataFile.h"
#include "io/FileProps.h"
#include "io/ValueStream.h"
#include "tests/io/TempDir.h"

namespace ovrel::test {

class DocumentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        OpenRefrigLib(std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/RefLib8.rdf");
    }
    void SetUp() override {
        RefrigLib().SelectRefrigerant("R22");
        SetCoilMakersFiles(dir / "user/CoilMakers.xml",
                           std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/CoilMakers.xml");
        InstallCoilMakers();
        doc = NewDocument();
    }
    static std::unique_ptr<TCoilDocument> NewDocument() {
        return std::make_unique<TCoilDocument>();
    }
    static std::string Fixture(const std::string& name) {
        return std::string(OVREL_TEST_DATA_DIR) + "/documents/" + name;
    }
    TEvapCoil& coil() { return DocumentCoilAccess::Coil(*doc); }

    TempDir dir;
    std::unique_ptr<TCoilDocument> doc;
};

// The older binary data file of a document: signature, file properties, coil.
inline std::string BinaryDataFile(const TCoilDocument& doc, const TFileProps& props) {
    ValueWriter w;
    w.WriteString(kFileSignature);
    props.WriteStream(w);
    WriteCoilToStream(doc.Coil(), w);
    return w.Bytes();
}

}  // namespace ovrel::test
