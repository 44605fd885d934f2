// make_node_data <folder>
// Writes the demo node data file <folder>/stage/node.bin, which the start-up
// load reads, checks and converts into the stages' spawn scripts.

#include "tools/demo_output.h"
#include "tools/node_data_writer.h"

int main(int argc, char** argv) {
  using namespace korvend::tools;
  const DemoOutput out("make_node_data", argc, argv, "stage");
  if (out.status() != 0) return out.status();
  return out.Write("node.bin", BuildNodeData(DemoNodeData()).bytes) ? 0 : 1;
}
