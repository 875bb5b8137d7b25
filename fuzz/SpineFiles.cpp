#include "platform/skeleton/SpineExtension.h"

// The skeleton and atlas targets read their files from the local disk, as the game does.
spine::SpineExtension* spine::getDefaultExtension() {
    return new DefaultSpineExtension();
}
