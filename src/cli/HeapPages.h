#pragma once
// The memory orvalin-cli allocates as it goes: preparing a method of
// thousands of rules touches a few MiB, page by page. Where a page fault
// costs microseconds (as in a virtual machine) that was a third of a run
// on a text of a few MiB.

namespace orvalin::cli {

// Sets the heap aside in one piece offered as huge pages (one fault per
// 2 MiB instead of 512), with the big blocks in it instead of in mappings
// of their own, so that what a block frees is reused instead of faulted in
// afresh. Only a hint: where the system has no huge pages nothing changes
// but the heap's size. Call once, first.
void PreferHugeHeapPages();

} // namespace orvalin::cli
