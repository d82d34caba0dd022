#pragma once
// The coil makers database: the XML file "CoilMakers.xml" listing each maker's tube-and-fin
// models. The questions of the geometry (FindMakerModel, MatchMakerModel) are answered from a
// catalogue of every maker, read whole from the file on the first question and never changed
// after: documents on any number of threads ask at once without a lock. The catalogue is read
// again after Invalidate, SetFiles and a save. The editor's side holds one maker's models at a
// time (the model cache: LoadMaker, Models, SetModels, SaveMaker), read from the file as asked.
//
// File layout: root "catalog" (kind "coil", version "1.0.0.0", developer "pellucor"); one
// "item" per maker with a child "maker" holding the name and a child "range"; the item may
// carry the children of a model ("fin", "tube", "pat", "circ" and the attributes "name", "d"),
// which are the maker's defaults; each "model" under the item is one model:
//   <model name="1/2 inch" d="4">
//     <fin t="0.15" mt="Al" f="1"/>   <tube id="12.5222" od="13.335" mt="Cu" f="1"/>
//     <pat sx="33" sy="38.1" kind="Staggered"/>   <circ basis="height"/>
//   </model>
// Lengths are millimetres in the file and metres in memory.
//
// Two copies of the file are known: the user's own copy, which is read first and is the one
// written, and the installed copy, read while the user has none. A copy that exists but
// cannot be read whole (it does not parse, it is not a regular file, it cannot be opened) is
// said once (which file, and why) and never written over: the installed copy is read in place
// of an unreadable user's copy, which is left for the user to mend.

#include <pugixml.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/geometry/MakerLookup.h"

namespace ovrel {

class Notifier;

using TMnfRecVec = std::vector<MakerModel>;

// Every maker of a database file with its models, as read once; never changed after.
class MakersCatalog {
public:
    // The maker names, in file order.
    const std::vector<std::string>& Names() const { return names_; }
    // The models of the first item of that name (without regard to case); nullptr for a
    // maker the file does not list.
    const TMnfRecVec* Find(std::string_view maker) const;

private:
    friend class CoilMakersDatabase;
    std::vector<std::string> names_;
    std::unordered_map<std::string, TMnfRecVec> models_;  // by the lower-case name
};

class CoilMakersDatabase : public MakerLookup {
public:
    // Messages go to the notifier, or to the default notifier when none is given.
    CoilMakersDatabase(std::string user_file, std::string installed_file,
                       Notifier* notifier = nullptr);

    const std::string& UserFile() const { return user_file_; }
    const std::string& InstalledFile() const { return installed_file_; }
    // The file read: the user's copy when it exists and reads, else the installed copy.
    std::string SourceFile() const;
    void SetNotifier(Notifier* notifier) { notifier_ = notifier; }
    // Changes both files and forgets the cache and the catalogue.
    void SetFiles(std::string user_file, std::string installed_file);

    // The maker names of the file, in file order; empty when the file cannot be read.
    std::vector<std::string> MakerNames() const;
    // The catalogue the questions are answered from (read on first use); it stays valid,
    // unchanged, while the database lives.
    const MakersCatalog& Catalog() const;
    // Fills the cache with the named maker's models (kept when that maker is cached already).
    // The built-in maker "Default" has its one model when the file does not list it (nothing
    // is written for it).
    void LoadMaker(std::string_view name);

    // The maker's model for a tube code. A maker without models gets the message "There are
    // no matching coils for ..." and the "Default" model, which is written into the user's
    // file as the maker "Default" (only when that file reads whole). When no copy of the
    // database reads at all (none exists, or none can be read), a maker other than "Default"
    // raises FileError naming both files: its coils are never the built-in one's.
    MakerModel FindMakerModel(std::string_view maker, int tubeCode) override;
    // The maker's model that best matches a given one; it keeps the given materials.
    MakerModel MatchMakerModel(std::string_view maker, const MakerModel& model) override;

    // Writes the cached maker's models into the file (an empty name: the user's copy, started
    // from the installed copy while the user has none). A file that cannot be read, or has no
    // root, is started anew when `create` is set, else nothing is written and false returned.
    // A file that cannot be written raises FileError; so does an existing copy that cannot be
    // read (it is never written over; nor is a user's copy started from an installed copy
    // that cannot be read).
    bool SaveMaker(const std::string& file_name, bool create);

    // The model cache and its maker name.
    const TMnfRecVec& Models() const { return cache_; }
    const std::string& CachedMaker() const { return cached_maker_; }
    // Replaces the cache (an editor's models, to be written by SaveMaker).
    void SetModels(std::string maker, TMnfRecVec models);
    // Forgets the cache and the catalogue, so the next request reads the file again.
    void Invalidate();

private:
    enum class CopyState { Missing, Read, Unreadable };
    // Reads one copy (into `doc` when given); an unreadable one is reported once.
    CopyState ReadCopy(const std::string& file, pugi::xml_document* doc) const;
    // The user's copy when it reads, else the installed copy; false when neither reads.
    bool LoadSource(pugi::xml_document& doc) const;
    // Why `target` may not be written, when its copy or the copy it would be started from
    // (`source`) exists but cannot be read; empty when it may.
    std::string WriteRefusal(const std::string& target, const std::string& source) const;
    // The maker has no models: the message, the "Default" model in the cache and in the
    // user's file.
    MakerModel NoMatchingCoils(std::string_view maker);
    // The next question reads the catalogue again.
    void ForgetCatalog();

    std::string user_file_;
    std::string installed_file_;
    Notifier* notifier_;
    std::string cached_maker_;
    TMnfRecVec cache_;
    mutable std::mutex reported_mutex_;
    mutable std::set<std::string> reported_;  // unreadable copies already said
    // The catalogue in force (nullptr: read on the next question). Every catalogue read is
    // kept while the database lives, so that a question still running on another thread
    // when the catalogue is replaced reads one that stays whole.
    mutable std::atomic<const MakersCatalog*> catalog_ = nullptr;
    mutable std::mutex catalog_mutex_;  // reading a catalogue; the no-models answer
    mutable std::vector<std::unique_ptr<const MakersCatalog>> catalogs_;
};

// The user's copy and the installed copy of "CoilMakers.xml" in the folders of the
// installation ("Common Files/CoilMakers.xml" under the user's and the installed data roots).
struct CoilMakersFiles {
    std::string user;
    std::string installed;
};
CoilMakersFiles DefaultCoilMakersFiles();
// The process-wide database on the default files; created on first use.
CoilMakersDatabase& CoilMakers();
// Replaces the process-wide database's files (for tests and for a program that works out
// its folders itself) and forgets its cache.
void SetCoilMakersFiles(std::string user_file, std::string installed_file);
// Puts the process-wide database behind the geometry's maker lookup.
void InstallCoilMakers();

inline constexpr std::string_view kCoilMakersFileName = "CoilMakers.xml";

}  // namespace ovrel
