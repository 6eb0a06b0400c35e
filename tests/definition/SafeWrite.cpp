// safe-write TARGET TEXT: saves TEXT as TARGET with the safe writer. Exit 0 when it was saved, else 1
// with the reason on standard error. The planted-link tests run it as another user.
#include "definition/SafeFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: safe-write TARGET TEXT\n");
        return 2;
    }
    std::string reason;
    if (keyloom::definition::WriteFileAtomically(argv[1], argv[2], &reason)) return 0;
    std::fprintf(stderr, "%s\n", reason.c_str());
    return 1;
}
