// The symbol map of a conversion: every label with its word address, sorted
// by address and then by name, and where it was defined; or the same labels
// as a C header of #define constants.
#pragma once
#include <string>
#include <vector>

#include "cli/conversion_log.h"

// The labels in the map's order.
std::vector<LabelRecord> sortedLabels(const std::vector<LabelRecord>& labels);

// "ADDR  NAME  FILE:LINE", one label a row.
std::string renderMap(const std::vector<LabelRecord>& labels);

// The C names of the labels (cNameOf the prefix and the name), in the map's
// order; two labels can come out as one name ("a#b" and "a_b"), which
// the caller refuses.
std::vector<std::string> cNamesOf(const std::vector<LabelRecord>& sorted, const std::string& prefix);
std::string renderMapHeader(const std::vector<LabelRecord>& sorted,
                            const std::vector<std::string>& names);
