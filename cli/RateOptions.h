#pragma once
// The rate options of the coil commands: their help, a case read from them, and the text form
// of a rating.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Json.h"
#include "cli/commands/RateCommand.h"
#include "core/coil/CoilDocument.h"

namespace ovrel::cli {

// The rate options: the document's inputs that scripts set (DocumentInputs.h), with their
// defaults and ranges in the help, and --factors for the five correction factors.
std::span<const OptionDef> RateOptions();

RateRequest CaseFromCommandLine(const CommandLine& cl);
// True when any rate option was given.
bool HasRateOption(const CommandLine& cl);

// "label   value unit" with the value at column 24.
std::string Line(const std::string& label, const std::string& value, const std::string& unit = "");
std::string RatingText(const DocumentInputs& in, const RatingDetails& r);
// The results of a document as they stand, as rate --json writes them (the inputs and the
// rating), and as its text.
void WriteDocumentResults(ResultWriter& w, TCoilDocument& doc);

// The rate options, the command's own, then --json and --help.
std::vector<OptionDef> WithCommon(std::initializer_list<OptionDef> own);

}  // namespace ovrel::cli
