#include "platform/testing/FakeNotifier.h"
