// Kelvidore's entry point.
#include "app/program_view.h"

int main(int argc, char** argv) {
    return kv::RunProgram(argc, argv);
}
