#include "MemoriaDoProcesso.h"

#include <malloc.h>

namespace util {

void manterTopoDoHeap()
{
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
    mallopt(M_TOP_PAD, 1 << 20);
}

}  // namespace util
