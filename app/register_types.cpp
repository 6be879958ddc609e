#include "app/register_types.h"

void RegisterAllTypes() {}
