/*
 * Passes the arguments to HostEntry and returns its exit code.
 */
#include "app/host_entry.h"

int main(int argc, char** argv) { return korvend::HostEntry(argc, argv); }
