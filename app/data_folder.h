// The program runs in its data folder. Started elsewhere (or on a damaged
// data set) it says so in plain words and ends, instead of showing a black
// window that nothing can leave.
#pragma once

#include <string>
#include <string_view>

// The first of the files the start-up cannot do without (the start-up tables
// and the title's screen file) that the working folder lacks; empty when all
// are there.
std::string FindMissingStartupFile();

enum class DataFault { Missing, Unusable };

// Says in the message box (which the real backend also writes to standard
// error), in English and Chinese, which folder the program ran in, which file
// it could not find (or use), and how to get the sample data set.
void ReportUnusableData(std::string_view gamePath, DataFault fault);
