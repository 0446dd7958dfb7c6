/*
 * Hands the command line to runMain and returns its result as the exit code.
 */
#include "app/ProgramMain.h"

int main(int argc, char** argv) {
    return pw::app::runMain(argc, argv);
}
