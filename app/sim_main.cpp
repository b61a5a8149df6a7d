/*
 * Hands the command line to the simulation's runMain, whose result becomes the exit status.
 */
#include "sim/Runner.h"

int main(int argc, char* argv[]) {
    return glimdora::sim::runMain(argc, argv);
}
