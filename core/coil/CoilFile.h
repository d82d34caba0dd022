#pragma once
// The evaporator coil in the data file: its XML element "ovrel" (files of an older version
// name it "evapcoil"; read under either name, always written as "ovrel") and the coil part of
// the older binary data file.
//
// Each class level reads and writes its own values and calls the level beneath it first:
// heat exchanger (duties, effectiveness, NTU, capacity ratio), coil (geometry, air), refrigerant
// coil (refrigerant state, refrigerant pressure drop), evaporator (sections, flooded, inlet
// quality). Numbers are element texts in base units.
//
// Reading XML never raises for a missing or unreadable element: the value keeps what the coil
// had (the duties, effectiveness, NTU and capacity ratio fall to 0). Reading does not solve.
// Values that the calculation works out again from the states read (air density, fluid
// properties) may raise DataError when the states read are impossible.

#include "core/coil/EvapCoil.h"
#include "io/ValueStream.h"
#include "io/XmlFile.h"

namespace ovrel {

inline constexpr const char* kCoilElement = "ovrel";
inline constexpr const char* kOldCoilElement = "evapcoil";

// ---- XML, by class level; `node` is the coil's element ----
void WriteHeatExchangerXml(const TCustomHeatExchanger& hx, TXMLFile& file, XmlNode node);
void ReadHeatExchangerXml(TCustomHeatExchanger& hx, TXMLFile& file, XmlNode node);
void WriteCoilXml(const TCoil& coil, TXMLFile& file, XmlNode node);
void ReadCoilXml(TCoil& coil, TXMLFile& file, XmlNode node);
void WriteRefrigCoilXml(TRefrigCoil& coil, TXMLFile& file, XmlNode node);
void ReadRefrigCoilXml(TRefrigCoil& coil, TXMLFile& file, XmlNode node);
void WriteEvapCoilXml(TEvapCoil& coil, TXMLFile& file, XmlNode node);
void ReadEvapCoilXml(TEvapCoil& coil, TXMLFile& file, XmlNode node);

// The rating method and the detailed method's settings, in the child "Method" of the coil's
// element: "Name" ("Standard", "Detailed"), "Segments", "Boiling", "Friction", "Saturation"
// (their key words) and "Bends". Written only when the coil is not rated as a file of an
// older version rates it (the standard method, the detailed method's default settings), so
// that such a file is written as before; an existing element is then removed. Reading
// without it gives the standard method and the default settings; a name or key word this
// version does not know gives the default, a segment count outside 1...100 refuses the file
// (RangeError).
inline constexpr const char* kMethodElement = "Method";
void WriteMethodXml(const TEvapCoil& coil, TXMLFile& file, XmlNode node);
void ReadMethodXml(TEvapCoil& coil, TXMLFile& file, XmlNode node);

// The refrigerant state, in the child "refstate" of `parent`: the fluid's own element, then
// "te", "tc", "Vr", "FPhase", "RefRatio", "sh", "sc", "Ie". Reading without "refstate"
// changes nothing.
void WriteRefrigStateXml(const TEvapRefrigState& state, TXMLFile& file, XmlNode parent);
void ReadRefrigStateXml(TEvapRefrigState& state, TXMLFile& file, XmlNode parent);

// The coil's element under the document root: written (or rewritten) as "ovrel" with its
// "caption" attribute; read from "ovrel", else "evapcoil". Returns whether an element was
// found; without one the coil is left unchanged.
void WriteCoilToXml(TEvapCoil& coil, TXMLFile& file, XmlNode root);
bool ReadCoilFromXml(TEvapCoil& coil, TXMLFile& file, XmlNode root);

// ---- the older binary data file ----
// Qt, Qs (floats); the geometry's value sequence; the entering and leaving air as 120 raw
// bytes each (fifteen little-endian doubles); the air mass flow (float); the fluid; the
// superheat (float). The fluid then refreshes its properties at its temperature. A value of
// an unexpected kind or a short stream raises ReadError; what was read before stays.
void ReadCoilFromStream(TEvapCoil& coil, ValueReader& in);
// The same layout written, for tools and tests (documents are saved as XML only).
void WriteCoilToStream(const TEvapCoil& coil, ValueWriter& out);

}  // namespace ovrel
