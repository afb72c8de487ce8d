// mkdialogs: writes the dialog contents package (group "KDLG") from its
// readable source.
//
//   mkdialogs <dialogs.txt> <KDlgContent.iff>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/package_writer.h"
#include "lib/shell_writer.h"

// Reads the whole source into memory, has DialogWriter_Build turn it into one body, wraps that as
// a single data item and saves it. A wrong argument count exits with 2, any later failure with 1.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdialogs <dialogs.txt> <KDlgContent.iff>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mkdialogs: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::vector<uint8_t> body;
    std::string error;
    // The output path is not touched until the save below, so a source that fails here leaves it
    // alone.
    if (!DialogWriter_Build(text, &body, &error)) {
        std::fprintf(stderr, "mkdialogs: %s\n", error.c_str());
        return 1;
    }
    PackageWriter w;
    PackageWriter_AddData(&w, "dialogs", body.data(), uint32_t(body.size()));
    if (!PackageWriter_Save(w.bytes, argv[2])) {
        std::fprintf(stderr, "mkdialogs: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
