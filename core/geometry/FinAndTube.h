#pragma once
// The fin-and-tube geometry of a coil: a block of plate fins pierced by rows of round tubes.
// It keeps the model record and derives from it everything the heat transfer model needs.
// Every change of a model value recalculates at once, so the derived values are always
// current.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/geometry/Designation.h"
#include "core/geometry/ModelRec.h"
#include "io/XmlFile.h"

namespace ovrel {

class ValueReader;
class ValueWriter;
class ReportWriter;

// The air-side figures handed to the coil model. Lengths in m, conductivities kW/(m.K).
struct AirSideGeometry {
    double Rows = 0;
    std::int32_t Tube = 0;  // tube code
    double Sx = 0;          // row pitch
    double Sy = 0;          // tube pitch
    std::uint8_t tp = 0;    // tube pattern
    double OD = 0;          // tube outside diameter
    double FaceArea = 0;    // m2
    double FinGap = 0;      // FinPitch - tf
    double FinHeight = 0;
    double tf = 0;  // fin thickness
    double FinPitch = 0;
    double CollarDiameter = 0;
    double FinConductivity = 0;   // of the fin material
    double TubeConductivity = 0;  // of the tube material
    double FreeFlowRatio = 0;
    double HydraulicDiameter = 0;
    double SurfaceEfficiency = 0;
};

// The tube-side figures handed to the refrigerant side. Lengths in m.
struct TubeSideGeometry {
    double ID = 0;                    // tube inside diameter
    double WallThickness = 0;         // (OD - ID) / 2
    double TubeConductivity = 0;      // kW/(m.K)
    double InsideAreaPerCircuit = 0;  // m2
    double TubeFlowArea = 0;          // m2, one tube
    double CircuitFlowArea = 0;       // m2, all circuits
    double InsidePerimeter = 0;       // pi * ID
    double EquivalentLength = 0;      // per circuit, bends as 40 diameters each
    double CircuitLength = 0;         // per circuit, bends as half circles
};

class TFinAndTube {
public:
    // A geometry as Create leaves it for the "Default" maker, the default size, a DX coil
    // and tube code 4.
    TFinAndTube();
    TFinAndTube(std::string_view maker, std::string_view designation, std::uint8_t code,
                std::uint8_t tube);

    // Starts again from the record defaults with the given coil type, reads the designation
    // (a rejected one keeps the default size and its code in ErrorCode) and applies the
    // maker's model of the tube code.
    void Create(std::string_view maker, std::string_view designation, std::uint8_t code,
                std::uint8_t tube);
    // Takes the maker's model for the tube code from the maker lookup (tube data, pitches,
    // fins, materials, factors and circuit basis; the type and size stay), then recalculates.
    void ApplyMaker(std::string_view maker, std::uint8_t tube);
    // Reads a maker model from its text form, matches it against the maker's models and
    // takes the result into the record, then recalculates.
    void ApplyMakerRecordText(std::string_view maker, std::string_view text);
    // Keeps the text; a designation that reads changes the size and recalculates, a rejected
    // one only sets ErrorCode to its code.
    void SetDesignation(std::string_view text);
    // ErrorCode, which is then cleared.
    int TakeError();

    void SetHeight(double value);       // fHeight, m
    void SetLength(double value);       // fLength, m
    void SetRows(double value);         // Rows
    void SetFinsPerInch(double value);  // fpi
    void SetCircuits(double value);     // Circ, clamped into 1..1600
    // Fin material index; one outside the material table raises InputError.
    void SetFinMaterial(std::uint8_t index);
    void SetModelRecord(const TModelRec& rec);
    // Serpentine index 0..141 (others raise InputError); the circuits become the table value
    // times the rows (circuit basis 1) or times the tubes high (otherwise).
    void SetSerpentine(int index);

    // Works out every derived value from the record, in a fixed order. An arithmetic failure
    // (division by zero, an invalid operation, overflow) sets ErrorCode to 1 and ends the
    // recalculation there; the values already worked out stay.
    void Recalculate();

    // Works out the weights (kg) and returns the total. Raises DataError when a weight is not
    // a finite number or a material index is outside the table.
    double CalcWeight();

    AirSideGeometry GetAirSideGeometry() const;
    TubeSideGeometry GetTubeSideGeometry() const;

    // Tubes per whole circuit, Trunc(TubeCount / Circ), 0 when Circ is 0; and the tubes
    // left over after the whole circuits.
    std::int64_t TubesPerCircuit() const;
    std::int64_t UnlinkedTubes() const;

    // The maker's catalogue designation of the record, empty for makers without a style.
    std::string MakerDesignation() const;

    // ---- persistence (FinAndTubeFile.cpp) ----
    // The versioned value sequence ("FAT 1.0.0.3" and the record's fields).
    void WriteToStream(ValueWriter& out) const;
    // Reads the versioned sequence (any of its versions) or the older raw 384-byte record,
    // then matches the tube data against the maker's models and recalculates. A value of an
    // unexpected kind, a value outside its field's range or the end of the stream raises
    // ReadError and leaves the geometry as it was; a record that cannot be a coil
    // (ModelRecordProblem) raises RangeError and leaves it as it was too.
    void ReadFromStream(ValueReader& in);
    // Writes the element "fat" under the coil's element (created when missing).
    void WriteToXml(TXMLFile& file, XmlNode coil) const;
    // Reads "fat" (or the older "finandtube") under the coil's element: every child with the
    // current value as its default; then matches and recalculates. Without either element
    // nothing changes. Returns whether one was found. A record that cannot be a coil
    // (ModelRecordProblem) raises RangeError and leaves the geometry as it was.
    bool ReadFromXml(TXMLFile& file, XmlNode coil);
    // Takes the maker's model that best matches the record's tube data into the record (the
    // tube and fin materials stay), then recalculates.
    void MatchMaker();

    // ---- the manufacturing report (FinAndTubeReport.cpp) ----
    // Appends the "Coil Manufacturing Report". Raises DataError when the weights cannot be
    // worked out.
    void WriteManufacturingReport(ReportWriter& out);

    // The record and its fields.
    const TModelRec& ModelRecord() const { return rec_; }
    const std::string& Mnf() const { return rec_.Mnf; }
    std::uint8_t Tube() const { return rec_.Tube; }
    std::uint8_t Code() const { return rec_.Code; }
    CoilSize Size() const { return rec_.Size(); }
    double fHeight() const { return rec_.fHeight; }
    double fLength() const { return rec_.fLength; }
    double Rows() const { return rec_.Rows; }
    double fpi() const { return rec_.fpi; }
    double Circ() const { return rec_.Circ; }
    std::int32_t cb() const { return rec_.cb; }
    std::int32_t Serp() const { return rec_.Serp; }
    double Sx() const { return rec_.Sx; }
    double Sy() const { return rec_.Sy; }
    double ID() const { return rec_.ID; }
    double OD() const { return rec_.OD; }
    double tf() const { return rec_.tf; }
    std::uint8_t Mf() const { return rec_.Mf; }
    std::uint8_t Mt() const { return rec_.Mt; }
    std::uint8_t Mc() const { return rec_.Mc; }

    const std::string& Designation() const { return designation_; }
    std::int32_t ErrorCode() const { return errorCode_; }

    // Derived values (m, m2, m3).
    double FaceArea() const { return faceArea_; }
    std::int32_t TubesHigh() const { return tubesHigh_; }
    double TubeCount() const { return tubeCount_; }
    double FinPitch() const { return finPitch_; }
    double FinCount() const { return finCount_; }
    double CoilDepth() const { return coilDepth_; }
    double CollarDiameter() const { return collarDiameter_; }
    double FinHeight() const { return finHeight_; }
    double FinParameter() const { return finParameter_; }
    double FinEfficiency() const { return finEfficiency_; }
    double SurfaceEfficiency() const { return surfaceEfficiency_; }
    double FreeFlowRatio() const { return freeFlowRatio_; }
    double FreeFlowArea() const { return freeFlowArea_; }
    double HydraulicDiameter() const { return hydraulicDiameter_; }
    double FinArea() const { return finArea_; }
    double OutsideArea() const { return outsideArea_; }
    double InsideArea() const { return insideArea_; }
    double AreaRatio() const { return areaRatio_; }
    double AreaPerRow() const { return areaPerRow_; }
    double TubeFlowArea() const { return tubeFlowArea_; }
    double InternalVolume() const { return internalVolume_; }
    std::uint8_t ConnectionsEnd() const { return connectionsEnd_; }  // 0 same, 1 opposite

    // Weights of the last CalcWeight, kg.
    double TubeWeight() const { return tubeWeight_; }
    double FinWeight() const { return finWeight_; }
    double CasingWeight() const { return casingWeight_; }
    double BendWeight() const { return bendWeight_; }
    double HeaderWeight() const { return headerWeight_; }
    double Weight() const { return weight_; }

private:
    bool RecalculateSteps();
    double Conductivity(std::uint8_t material) const;

    TModelRec rec_;
    std::string designation_;
    std::int32_t errorCode_ = 0;

    double faceArea_ = 0;
    std::int32_t tubesHigh_ = 0;
    double tubeCount_ = 0;
    double finPitch_ = 0;
    double finCount_ = 0;
    double coilDepth_ = 0;
    double collarDiameter_ = 0;
    double finHeight_ = 0;
    double finParameter_ = 0;
    double finEfficiency_ = 0;
    double surfaceEfficiency_ = 0;
    double freeFlowRatio_ = 0;
    double freeFlowArea_ = 0;
    double hydraulicDiameter_ = 0;
    double finArea_ = 0;
    double outsideArea_ = 0;
    double insideArea_ = 0;
    double areaRatio_ = 0;
    double areaPerRow_ = 0;
    double tubeFlowArea_ = 0;
    double internalVolume_ = 0;
    std::uint8_t connectionsEnd_ = 0;

    double tubeWeight_ = 0;
    double finWeight_ = 0;
    double casingWeight_ = 0;
    double bendWeight_ = 0;
    double headerWeight_ = 0;
    double weight_ = 0;
};

}  // namespace ovrel
