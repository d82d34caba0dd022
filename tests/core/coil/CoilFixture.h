#pragma once
// The coil tests' common set-up: the refrigerant database of the source tree and the default
// coil document.

#include <gtest/gtest.h>

#include <memory>

#include "core/coil/DocumentCoilAccess.h"
#include "core/coil/CoilDocument.h"
#include "core/fluids/RefrigLib.h"

namespace ovrel::test {

class CoilTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        OpenRefrigLib(std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/RefLib8.rdf");
    }
    void SetUp() override {
        doc = std::make_unique<TCoilDocument>();
    }
    TEvapCoil& coil() { return DocumentCoilAccess::Coil(*doc); }
    const MoistAirState& on() { return doc->OnCoilAir(); }
    const MoistAirState& off() { return doc->OffCoilAir(); }

    std::unique_ptr<TCoilDocument> doc;
};

}  // namespace ovrel::test
