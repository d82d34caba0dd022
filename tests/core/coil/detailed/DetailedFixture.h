#pragma once
// The detailed method's tests: the default coil document's geometry, air and refrigerant as
// the conditions of a detailed rating.

#include <gtest/gtest.h>

#include <memory>

#include "core/coil/DocumentCoilAccess.h"
#include "core/coil/CoilDocument.h"
#include "core/coil/detailed/DetailedEvaporator.h"
#include "core/fluids/RefrigLib.h"

namespace ovrel::test {

class DetailedTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        OpenRefrigLib(std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/RefLib8.rdf");
    }
    void SetUp() override {
        doc = std::make_unique<TCoilDocument>();
    }
    // The standard rating of the document, then the document's case as detailed conditions.
    detailed::DetailedConditions Conditions() { return doc->Coil().DetailedCase(); }
    const TFinAndTube& Geometry() { return doc->Coil().Geometry; }
    const TRefrigProperties& Refrigerant() { return doc->Refrigerant().Properties(); }

    const detailed::DetailedResult& Rate(detailed::DetailedEvaporator& engine,
                                          const detailed::DetailedConditions& c) {
        return engine.Rate(Geometry(), Refrigerant(), c);
    }

    std::unique_ptr<TCoilDocument> doc;
};

}  // namespace ovrel::test
