// A program with one heap fault of the kind its argument names, or none: what
// tests/game/heap_check.py must catch (its --self-test), through the C runtime's heap that
// the game's own allocations use.
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Read at run time, so that the compiler can neither see the fault nor drop the blocks.
volatile std::size_t blockSize = 40;

} // namespace

int main(int argumentCount, char** arguments)
{
    const char* fault = argumentCount > 1 ? arguments[1] : "none";
    char* block = static_cast<char*>(std::malloc(blockSize));
    std::memset(block, 'v', blockSize);
    if (std::strcmp(fault, "double-free") == 0) {
        char* volatile sameBlock = block;
        std::free(block);
        std::free(sameBlock);
    } else if (std::strcmp(fault, "bad-pointer") == 0) {
        std::free(block + blockSize / 2);
        std::free(block);
    } else if (std::strcmp(fault, "write-past-end") == 0) {
        static_cast<volatile char*>(block)[blockSize] = 'x'; // a store the compiler must keep before the free
        std::free(block);
    } else if (std::strcmp(fault, "none") == 0) {
        std::free(block);
    } else {
        std::fprintf(stderr, "unknown fault %s\n", fault);
        return 2;
    }
    // Another heap call, which finds the damage when the whole heap is validated.
    std::free(std::malloc(blockSize));
    std::puts("done");
    return 0;
}
