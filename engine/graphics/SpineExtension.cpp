#include "platform/skeleton/SpineExtension.h"

// The skeleton runtime reads its files from the local disk.
spine::SpineExtension* spine::getDefaultExtension() {
    return new DefaultSpineExtension();
}
