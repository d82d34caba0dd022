#pragma once
// The air side of a finned-tube coil: entering and leaving air, airflow, the fin-and-tube
// geometry, the air-side heat transfer and pressure drop, the design settings and the six
// sizing operations that search a coil size for a target duty.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/coil/HeatExchanger.h"
#include "core/fluids/Psychro.h"
#include "core/geometry/FinAndTube.h"

namespace ovrel {

// Dh, G, Re, Pr, Nu, j and ho of the last air-side calculation.
struct TAirSideDiagnostics {
    double Dh = 0;  // hydraulic diameter, m
    double G = 0;   // mass velocity in the free-flow area, kg/(m2.s)
    double Re = 0;
    double Pr = 0;
    double Nu = 0;
    double j = 0;   // Colburn factor
    double ho = 0;  // kW/(m2.K)
};

// ho = f(air-side geometry, entering air, diagnostics out), kW/(m2.K).
using TAirSideCorrelation = double (*)(const AirSideGeometry& geometry, const MoistAirState& air,
                                       TAirSideDiagnostics& diagnostics);

// The plate-fin correlation (j factor from the fin geometry), corrected for in-line tubes by
// the ratio of the tube-bank coefficients.
double FinAirSideCoefficient(const AirSideGeometry& geometry, const MoistAirState& air,
                             TAirSideDiagnostics& diagnostics);
// The tube-bank coefficient, kW/(m2.K), used only for the in-line to staggered ratio.
double TubeBankCoefficient(const AirSideGeometry& geometry, const MoistAirState& air,
                           bool inline_tubes);

// The apparatus dew point every solve starts its leaving-air search from, degC. Every solve
// starts from the same values (this one and the refrigerant's heat flux), so that a result
// depends only on the coil's inputs, never on what this coil or another solved before.
inline constexpr double kStartAdp = 10.0;

// The face velocity above which a rating carries a warning (condensate is blown off the fins),
// m/s; the fin and tube editor shows its figure fully in the warning colour from here.
inline constexpr double kMaxFaceVelocity = 3.1;

class TCoil;
// The warnings of a rating, none when all is well: a refrigerant pressure drop (kPa) above the
// coil's FluidDPLimit, an air pressure drop (Pa) above its MaxAirDP, a face velocity above
// kMaxFaceVelocity. The rating itself stands as it is.
std::vector<std::string> RatingWarnings(const TCoil& coil, double fluid_dp, double air_dp);

class TCoil : public TCustomHeatExchanger {
public:
    // Replaces a rejected model text.
    static constexpr const char* kFallbackModel = "544 x 720 4r 12f  (14c)";

    TCoil(const std::string& maker, const std::string& model, std::uint8_t coil_type,
          std::uint8_t tube_code);

    // Fields, in the order of the model.
    MoistAirState* AirOn = nullptr;   // entering air, the owner's (see Attach)
    MoistAirState* AirOff = nullptr;  // leaving air, the owner's
    TubeSideGeometry TubeSide{};      // copied at every geometry change
    AirSideGeometry AirSide{};        // copied at every geometry change
    double SurfaceFactor = 0;         // surface efficiency of the air side; multiplies ho
    double InletAirflow = 0;          // m3/s
    double AirMassflow = 0;           // kg/s (dry air)
    double AirFaceVelocity = 0;       // m/s
    double AirCapacity = 0;           // AirMassflow x AirOn.cp, kW/K
    double DesignVf = 2.5;            // design face velocity, m/s
    double DesignAspect = 1.4;        // design length/height
    double MinHeight = 0.0254, MaxHeight = 9.144;  // finned height limits, m
    double MinLength = 0.1, MaxLength = 10;        // finned length limits, m
    double DesignRows = 4;
    std::int32_t DesignFins = 10;     // fins per inch
    double DutyPerAirflow = 15.8;     // kW per m3/s of the last settled solve or sizing
    // kW per m3/s, the airflow estimate every face-area, length and height sizing starts from:
    // a constant of the coil, not the last result, so that a sizing depends only on its inputs
    // and sizing a sized coil again for the same duty gives the same coil.
    double StartDutyPerAirflow = 15.8;
    double IceRate = 0;               // ice growth rate below a 0 degC apparatus dew point
    TAirSideCorrelation AirSideCorrelation = FinAirSideCoefficient;
    // Defaults of the design settings ("Restore Defaults").
    double DefaultDesignAspect = 1.4;
    double DefaultDesignRows = 4;
    std::int32_t DefaultDesignFins = 10;
    std::string DefaultAirOnText;
    double DefaultDesignVf = 2.5;
    TFinAndTube Geometry;             // owned
    double ADP;                       // apparatus dew point, degC
    double BypassFactor = 0;
    double MaxAirDP = 250;            // air pressure drop warning limit, Pa
    TAirSideDiagnostics AirSideDiagnostics;

    // Virtual operations.
    std::string GetModel() const override;
    void SetModel(const std::string& text) override;
    virtual void UpdateWallData();
    virtual void PrepareSizing(double duty);
    // A coil whose Solve is costly may have a quick model beside it, which the face-area and
    // length sizings aim with: QuickDuty rates the coil as it stands by that model and returns
    // its total duty (kW); it raises ovrel::Error when that model fails.
    virtual bool HasQuickModel() const { return false; }
    virtual double QuickDuty() { return 0; }

    // Geometry copies: tube side, areas, air side, surface factor, internal volume.
    void UpdateGeometry();

    // Airflow. Each sets the mass flow of both air states too.
    void SetAirMassflow(double kg_per_s);
    void SetAirVolume(double m3_per_s);
    void SetFaceVelocity(double m_per_s);
    double GetAirVolume() const { return InletAirflow; }
    double GetAirMassflow() const { return AirMassflow; }
    double GetFaceVelocity() const { return AirFaceVelocity; }
    double FaceArea() const;

    // Air texts and states.
    std::string GetAirOffText() const;           // "db/wb", "%0.1f"
    void SetAirOnText(const std::string& text);  // then re-applies the face velocity
    void SetBarometer(double kpa);               // then re-applies the face velocity
    double GetBarometer() const;
    void SetDBon(double db);  // keeps the moisture content
    void SetWBon(double wb);  // keeps the relative humidity
    double GetDBon() const;
    double GetWBon() const;
    double GetDBo() const;
    double GetWBo() const;

    double GetAirDPFactor() const { return AirDPFactor; }
    void SetAirDPFactor(double f) { AirDPFactor = f; }

    // Geometry setters; each is followed by UpdateGeometry.
    double GetRows() const;
    void SetRows(double rows);
    double GetHeight() const;
    void SetHeight(double m);
    void SetLength(double m);
    double GetCircuits() const;
    void SetCircuits(double circuits);
    double GetFinsPerInch() const;
    void SetFinsPerInch(double fpi);
    void SetFinMaterial(std::uint8_t index);
    void SetTubeMaterial(std::uint8_t index);
    int GetTubesHigh() const;
    void SetSerpentine(int index);
    void ApplyMakerRecordText(const std::string& maker, const std::string& record_text);
    void SetModelRecord(const TModelRec& record);

    // Air pressure drop, Pa.
    virtual double AirDP() const;
    // Condensate, kg/s; also sets IceRate.
    double CondensateRate();
    // One column of SectionTable.
    void StoreSection(int column, double v0, double v1, double v2, double v3);

    // Sizing for a target duty Qd (kW), keeping the airflow `airflow` (m3/s) when above 0,
    // else the design face velocity. Each returns the final CalcState (0, 2 or 5); the last
    // evaluated size stays in place. Every failure of the search gives 5.
    std::uint8_t SizeFaceArea(double airflow, double duty);
    std::uint8_t SizeHeight(double airflow, double duty);
    std::uint8_t SizeLength(double airflow, double duty);
    std::uint8_t SizeRowsAndFins(double airflow, double duty);
    std::uint8_t SizeRows(double airflow, double duty);
    std::uint8_t SizeFinSpacing(double airflow, double duty);

protected:
    // The entering and leaving air; raise ovrel::Error when the coil has none attached.
    MoistAirState& On() const;
    MoistAirState& Off() const;

private:
    enum class SecantMode { FaceArea, Length };
    void ReapplyAirflow(double airflow);
    double StartSizing(double airflow, double duty);
    double HeightStep() const;
    std::uint8_t RunSizing(double duty, const std::function<void()>& search);
    double HeightForArea(double area, double step) const;
    std::uint8_t SecantSize(double airflow, double duty, SecantMode mode);
    std::uint8_t GuidedSecantSize(double airflow, double duty, SecantMode mode);
    std::uint8_t CandidateSearch(double airflow, double duty, const double (*candidates)[2],
                                 int count);
    void ClampDutyPerAirflow();
};

}  // namespace ovrel
