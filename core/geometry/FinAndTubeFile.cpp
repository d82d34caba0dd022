// The geometry in the data files: the element "fat" of the XML file, and the versioned value
// sequence (or the older raw record) of the binary stream.

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/geometry/CoilMakers.h"
#include "core/geometry/FinAndTube.h"
#include "core/geometry/GeometryLimits.h"
#include "core/geometry/MakerLookup.h"
#include "core/geometry/Serpentine.h"
#include "io/Error.h"
#include "io/Format.h"
#include "io/ValueStream.h"

namespace ovrel {

namespace {

constexpr std::string_view kVersion1 = "FAT 1.0.0.1";  // no Model, cb, ft
constexpr std::string_view kVersion2 = "FAT 1.0.0.2";  // no Model, ft
constexpr std::string_view kVersion3 = "FAT 1.0.0.3";  // the full sequence, as written

// The older raw record.
constexpr std::size_t kLegacySize = 384;

// ---- binary helpers ----

template <class T>
T Little(std::string_view bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof(T));  // the files and this platform are little-endian
    return value;
}

[[noreturn]] void OutOfRange(const char* field, long long value) {
    throw ReadError(Format("fin and tube data: %s value %d out of range", field, value));
}

std::uint8_t ReadByte(ValueReader& in, const char* field) {
    const long long v = in.ReadInteger();
    if (v < 0 || v > 255) OutOfRange(field, v);
    return static_cast<std::uint8_t>(v);
}

std::int32_t ReadInt32(ValueReader& in, const char* field) {
    const long long v = in.ReadInteger();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        OutOfRange(field, v);
    return static_cast<std::int32_t>(v);
}

// A material index outside the table falls back to the field's default material.
std::uint8_t KnownMaterial(std::uint8_t index, std::uint8_t fallback) {
    return FindMaterial(index) ? index : fallback;
}

// The maker names that mark the older raw record: those of the database behind the maker
// lookup, or of the process-wide database when the lookup is another one.
std::vector<std::string> DatabaseMakerNames() {
    if (auto* db = dynamic_cast<CoilMakersDatabase*>(&InstalledMakerLookup())) return db->MakerNames();
    return CoilMakers().MakerNames();
}

// True when the next bytes, read as a length byte and characters, are a maker's name.
bool StartsWithMakerName(const ValueReader& in) {
    const std::string_view head = in.PeekRaw(256);
    if (head.empty()) return false;
    const std::size_t length = static_cast<unsigned char>(head[0]);
    if (length == 0 || length + 1 > head.size()) return false;
    const std::string_view name = head.substr(1, length);
    for (const auto& maker : DatabaseMakerNames())
        if (EqualNoCase(maker, name)) return true;
    return false;
}

TModelRec ReadLegacyRecord(ValueReader& in, TModelRec rec) {
    const std::string bytes = in.ReadRaw(kLegacySize);
    const std::size_t length = static_cast<unsigned char>(bytes[0]);
    rec.Mnf = ShortText(std::string_view(bytes).substr(1, length));
    rec.Tube = static_cast<std::uint8_t>(bytes[256]);
    rec.fHeight = Little<double>(bytes, 264);
    rec.fLength = Little<double>(bytes, 272);
    rec.Rows = Little<double>(bytes, 280);
    rec.fpi = Little<std::int32_t>(bytes, 288);
    rec.Circ = Little<double>(bytes, 296);
    rec.Serp = Little<std::int32_t>(bytes, 304);
    rec.Sx = Little<double>(bytes, 312);
    rec.Sy = Little<double>(bytes, 320);
    rec.ID = Little<double>(bytes, 328);
    rec.OD = Little<double>(bytes, 336);
    rec.tf = Little<double>(bytes, 344);
    rec.fc = Little<double>(bytes, 352);
    rec.Rifle = bytes[360] != 0;
    rec.Sections = Little<std::int32_t>(bytes, 364);
    rec.Mf = KnownMaterial(static_cast<std::uint8_t>(bytes[368]), kAluminium);
    rec.Mt = KnownMaterial(static_cast<std::uint8_t>(bytes[369]), kCopper);
    rec.Mc = KnownMaterial(static_cast<std::uint8_t>(bytes[370]), kGalvanisedIron);
    rec.tc = Little<double>(bytes, 376);
    rec.Model.clear();
    rec.cb = 0;
    rec.tp = 0;
    rec.ft = 1.0;
    return rec;  // Code stays as it was
}

TModelRec ReadVersionedSequence(ValueReader& in, TModelRec rec) {
    const std::string version = in.ReadString();
    const bool v1 = version == kVersion1;
    const bool v2 = version == kVersion2;
    rec.Mnf = ShortText(in.ReadString());
    rec.Model = (v1 || v2) ? std::string() : in.ReadString();
    rec.Tube = ReadByte(in, "Tube");
    rec.Code = ReadByte(in, "Code");
    rec.fHeight = in.ReadFloat();
    rec.fLength = in.ReadFloat();
    rec.Rows = std::trunc(in.ReadFloat());  // rows are kept whole in this layout
    rec.fpi = in.ReadFloat();
    rec.Circ = in.ReadFloat();
    rec.cb = v1 ? 0 : ReadInt32(in, "cb");
    rec.Serp = ReadInt32(in, "Serp");
    rec.Sx = in.ReadFloat();
    rec.Sy = in.ReadFloat();
    rec.tp = ReadByte(in, "tp");
    rec.ID = in.ReadFloat();
    rec.OD = in.ReadFloat();
    rec.tf = in.ReadFloat();
    rec.fc = in.ReadFloat();
    rec.ft = (v1 || v2) ? 1.0 : in.ReadFloat();
    rec.Rifle = in.ReadBool();
    rec.Sections = ReadInt32(in, "Sections");
    rec.Mf = KnownMaterial(ReadByte(in, "Mf"), kAluminium);
    rec.Mt = KnownMaterial(ReadByte(in, "Mt"), kCopper);
    rec.Mc = KnownMaterial(ReadByte(in, "Mc"), kGalvanisedIron);
    rec.tc = in.ReadFloat();
    return rec;
}

// A raw record of a maker no longer in the database: a name of printable characters, then
// finite positive sizes, a flag of 0 or 1 and material indexes of the table.
bool LooksLikeLegacyRecord(const ValueReader& in) {
    const std::string_view bytes = in.PeekRaw(kLegacySize);
    if (bytes.size() < kLegacySize) return false;
    const auto tag = static_cast<std::uint8_t>(bytes[0]);
    if (tag == value_tag::kString || tag == value_tag::kLongString ||
        tag == value_tag::kUtf8String || tag == value_tag::kWideString)
        return false;  // the versioned sequence begins with its version text
    const std::size_t length = tag;
    if (length == 0) return false;
    for (std::size_t i = 1; i <= length; ++i)
        if (static_cast<unsigned char>(bytes[i]) < 0x20) return false;
    for (std::size_t at : {264, 272, 280, 296, 312, 320, 328, 336, 344, 352, 376})
        if (!std::isfinite(Little<double>(bytes, at))) return false;
    if (!(Little<double>(bytes, 264) > 0) || !(Little<double>(bytes, 272) > 0)) return false;
    if (static_cast<unsigned char>(bytes[360]) > 1) return false;
    for (std::size_t at : {368, 369, 370})
        if (static_cast<unsigned char>(bytes[at]) >= kMaterialCount) return false;
    return true;
}

// ---- XML helpers ----

// A child's integer when it is present, readable and within [low, high]; else the value.
template <class T>
T ReadWhole(TXMLFile& file, XmlNode fat, const char* name, T value, long long low, long long high) {
    const long long v = file.ReadInt(fat, name, value);
    return (file.Status == 0 && v >= low && v <= high) ? static_cast<T>(v) : value;
}

double ReadNumber(TXMLFile& file, XmlNode fat, const char* name, double value) {
    const double v = file.ReadFloat(fat, name, value);
    return (file.Status == 0 && std::isfinite(v)) ? v : value;
}

// A record read from a file that cannot be a coil refuses the file.
void CheckRecordRead(const TModelRec& rec) {
    if (std::string why = ModelRecordProblem(rec); !why.empty())
        throw RangeError("fin and tube data: " + why);
}

}  // namespace

void TFinAndTube::WriteToStream(ValueWriter& out) const {
    const TModelRec& r = rec_;
    out.WriteString(kVersion3);
    out.WriteString(r.Mnf);
    out.WriteString(r.Model);
    out.WriteInteger(r.Tube);
    out.WriteInteger(r.Code);
    out.WriteFloat(r.fHeight);
    out.WriteFloat(r.fLength);
    out.WriteFloat(r.Rows);
    out.WriteFloat(r.fpi);
    out.WriteFloat(r.Circ);
    out.WriteInteger(r.cb);
    out.WriteInteger(r.Serp);
    out.WriteFloat(r.Sx);
    out.WriteFloat(r.Sy);
    out.WriteInteger(r.tp);
    out.WriteFloat(r.ID);
    out.WriteFloat(r.OD);
    out.WriteFloat(r.tf);
    out.WriteFloat(r.fc);
    out.WriteFloat(r.ft);
    out.WriteBool(r.Rifle);
    out.WriteInteger(r.Sections);
    out.WriteInteger(r.Mf);
    out.WriteInteger(r.Mt);
    out.WriteInteger(r.Mc);
    out.WriteFloat(r.tc);
}

void TFinAndTube::ReadFromStream(ValueReader& in) {
    TModelRec rec;
    // A raw record begins with the name of a maker of the database; a whole, sound raw record
    // of a maker the database no longer lists is taken as raw too.
    if (StartsWithMakerName(in) || LooksLikeLegacyRecord(in))
        rec = ReadLegacyRecord(in, rec_);
    else
        rec = ReadVersionedSequence(in, rec_);
    CheckRecordRead(rec);
    rec_ = rec;
    MatchMaker();
}

void TFinAndTube::MatchMaker() {
    const MakerModel found = Makers().MatchMakerModel(rec_.Mnf, MakerModelOf(rec_));
    TModelRec rec = rec_;
    CopyMakerModel(found, rec);
    SetModelRecord(rec);
}

void TFinAndTube::WriteToXml(TXMLFile& file, XmlNode coil) const {
    XmlNode fat;
    file.FindChild(coil, "fat", fat, true);
    if (!fat) return;  // no coil element: WriteStatus tells
    const TModelRec& r = rec_;
    auto attribute = [&](XmlNode node, const char* name, std::string_view text) {
        if (node) file.WriteAttribute(node, name, text);
    };
    file.WriteText(fat, "Mnf", true, r.Mnf);
    file.WriteInt(fat, "Tube", true, r.Tube);
    file.WriteText(fat, "Model", true, r.Model);
    attribute(file.WriteInt(fat, "Code", true, r.Code), "caption", CoilTypeCaption(r.Code));
    file.WriteFloat(fat, "fHeight", true, "%0.6g", r.fHeight);
    file.WriteFloat(fat, "fLength", true, "%0.6g", r.fLength);
    file.WriteFloat(fat, "Rows", true, "%0.6g", r.Rows);
    file.WriteFloat(fat, "fpi", true, "%0.6g", r.fpi);
    file.WriteFloat(fat, "Circ", true, "%0.6g", r.Circ);
    attribute(file.WriteInt(fat, "cb", true, r.cb), "text", CircuitBasisName(r.cb));
    const std::string_view serpentine =
        (r.Serp >= 0 && r.Serp <= SerpentineTable::kLast) ? SerpentineTable::Text(r.Serp) : "";
    attribute(file.WriteInt(fat, "Serp", true, r.Serp), "caption", serpentine);
    file.WriteFloat(fat, "Sx", true, "%0.7f", r.Sx);
    file.WriteFloat(fat, "Sy", true, "%0.7f", r.Sy);
    attribute(file.WriteInt(fat, "tp", true, r.tp), "text", TubePatternName(r.tp));
    file.WriteFloat(fat, "ID", true, "%0.7f", r.ID);
    file.WriteFloat(fat, "OD", true, "%0.7f", r.OD);
    file.WriteFloat(fat, "tf", true, "%0.7f", r.tf);
    file.WriteFloat(fat, "fc", true, "%0.5f", r.fc);
    file.WriteFloat(fat, "ft", true, "%0.5f", r.ft);
    file.WriteText(fat, "Rifle", true, r.Rifle ? "true" : "false");
    file.WriteInt(fat, "Sections", true, r.Sections);
    attribute(file.WriteInt(fat, "Mf", true, r.Mf), "caption", MaterialCode(r.Mf));
    attribute(file.WriteInt(fat, "Mt", true, r.Mt), "caption", MaterialCode(r.Mt));
    attribute(file.WriteInt(fat, "Mc", true, r.Mc), "caption", MaterialCode(r.Mc));
    file.WriteFloat(fat, "tc", true, "%0.5f", r.tc);
}

bool TFinAndTube::ReadFromXml(TXMLFile& file, XmlNode coil) {
    XmlNode fat;
    if (!file.FindChild(coil, "fat", fat) && !file.FindChild(coil, "finandtube", fat)) return false;
    constexpr long long kInt32Min = std::numeric_limits<std::int32_t>::min();
    constexpr long long kInt32Max = std::numeric_limits<std::int32_t>::max();
    TModelRec r = rec_;
    if (const std::string mnf = file.ReadText(fat, "Mnf", r.Mnf); file.Status == 0)
        r.Mnf = ShortText(Trim(mnf));
    r.Tube = ReadWhole<std::uint8_t>(file, fat, "Tube", r.Tube, 0, 255);
    if (const std::string model = file.ReadText(fat, "Model", r.Model); file.Status == 0)
        r.Model = ShortText(Trim(model));
    r.Code = ReadWhole<std::uint8_t>(file, fat, "Code", r.Code, 0, kCoilTypeCount - 1);
    r.fHeight = ReadNumber(file, fat, "fHeight", r.fHeight);
    r.fLength = ReadNumber(file, fat, "fLength", r.fLength);
    r.Rows = ReadNumber(file, fat, "Rows", r.Rows);
    r.fpi = ReadNumber(file, fat, "fpi", r.fpi);
    r.Circ = ReadNumber(file, fat, "Circ", r.Circ);
    r.cb = ReadWhole<std::int32_t>(file, fat, "cb", r.cb, 0, 1);
    r.Serp = ReadWhole<std::int32_t>(file, fat, "Serp", r.Serp, kInt32Min, kInt32Max);
    r.Sx = ReadNumber(file, fat, "Sx", r.Sx);
    r.Sy = ReadNumber(file, fat, "Sy", r.Sy);
    r.tp = ReadWhole<std::uint8_t>(file, fat, "tp", r.tp, 0, 1);
    r.ID = ReadNumber(file, fat, "ID", r.ID);
    r.OD = ReadNumber(file, fat, "OD", r.OD);
    r.tf = ReadNumber(file, fat, "tf", r.tf);
    r.fc = ReadNumber(file, fat, "fc", r.fc);
    r.ft = ReadNumber(file, fat, "ft", r.ft);
    r.Rifle = file.ReadBool(fat, "Rifle", r.Rifle);
    r.Sections = ReadWhole<std::int32_t>(file, fat, "Sections", r.Sections, kInt32Min, kInt32Max);
    r.Mf = ReadWhole<std::uint8_t>(file, fat, "Mf", r.Mf, 0, kMaterialCount - 1);
    r.Mt = ReadWhole<std::uint8_t>(file, fat, "Mt", r.Mt, 0, kMaterialCount - 1);
    r.Mc = ReadWhole<std::uint8_t>(file, fat, "Mc", r.Mc, 0, kMaterialCount - 1);
    r.tc = ReadNumber(file, fat, "tc", r.tc);
    file.Status = 0;
    CheckRecordRead(r);
    rec_ = r;
    MatchMaker();
    return true;
}

}  // namespace ovrel
