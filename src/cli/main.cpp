#include "cli/Cli.h"
#include "cli/HeapPages.h"

int main(int Argc, char** Argv) {
  orvalin::cli::PreferHugeHeapPages();
  return orvalin::cli::RunCli(Argc, Argv);
}
