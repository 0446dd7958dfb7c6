#include "app/ProgramMain.h"

int main(int argc, char** argv) {
    return posewise::app::runMain(argc, argv);
}
