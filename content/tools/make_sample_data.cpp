// Writes the sample data set into a folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/sample_data_set.h"

// Takes the target folder as its one argument. Returns 2 after a usage line for a wrong argument
// count, 1 when writing fails, otherwise 0.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zov_sample_data FOLDER\n");
        return 2;
    }
    std::string failed;
    if (!content::WriteSampleDataSet(argv[1], &failed)) {
        std::fprintf(stderr, "zov_sample_data: cannot write %s\n", failed.c_str());
        return 1;
    }
    return 0;
}
