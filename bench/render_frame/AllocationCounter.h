#pragma once
// Counts every heap allocation of the whole process, the graphics driver's and its threads'
// included: this program replaces malloc and its relatives with ones that count, then call the C
// library's own.
namespace bench {

long long heapAllocations();

}  // namespace bench
