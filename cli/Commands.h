#pragma once
// The ovrel-cli commands. Each takes the tokens after the command name and returns the exit
// status: 0 done, 1 the calculation or file could not be done, 2 bad command line (raised as
// UsageError and turned into 2 by main).

#include <cstddef>
#include <string>
#include <vector>

#include "cli/commands/ResultWriter.h"

namespace ovrel::cli {

using Args = std::vector<std::string>;

int RunGeometry(const Args& args);      // fin-and-tube geometry of a designation
int RunPsychro(const Args& args);       // moist-air states
int RunFolders(const Args& args);       // folders and settings files
int RunFileProps(const Args& args);     // a data file's envelope
int RunRefrigerants(const Args& args);  // the refrigerant database's names
int RunRefrigerant(const Args& args);   // one refrigerant's properties
int RunRate(const Args& args);          // rate a coil
int RunSize(const Args& args);          // size a coil for a duty
int RunSimulate(const Args& args);      // section-by-section simulation
int RunReport(const Args& args);        // coil reports
int RunSave(const Args& args);          // save a coil document
int RunOpen(const Args& args);          // open a coil document
int RunMakers(const Args& args);        // the coil makers database
int RunExportChart(const Args& args);   // the chart export of a document
int RunLocations(const Args& args);     // the world locations database
int RunBarometer(const Args& args);     // barometric pressure and altitude of a site

// A failure of a command: "ovrel-cli COMMAND: message" on stderr and status 1.
int Failed(const char* command, const std::string& message);

// Writes text to stdout as it stands; a failed write (a full disk, a closed pipe) raises
// Error with the reason.
void Print(const std::string& text);
// The exit status once the output is flushed: a write to stdout or stderr that failed makes
// it 1 (with a message on stderr, said once), so no failed output is reported as success.
int CheckedExit(const char* command, int status);
// For commands not built yet: says so on stderr and returns 1.
int NotAvailable(const char* command);
// The number of characters of a UTF-8 text, and the text padded with blanks to a width in
// characters (for aligned columns).
size_t TextWidth(const std::string& text);
std::string Pad(const std::string& text, size_t width);

}  // namespace ovrel::cli
