#pragma once

#include "API/exif/IFD.h"

#include <optional>

// The directories of one EXIF block; a slot is empty when the block has no such directory.
class IFDSet {
public:
    const std::optional<IFD>& primary() const { return _primary; }
    const std::optional<IFD>& exif() const { return _exif; }
    const std::optional<IFD>& gps() const { return _gps; }
    const std::optional<IFD>& thumbnail() const { return _thumbnail; }
    const std::optional<IFD>& interoperability() const { return _interoperability; }

private:
    friend class ExifInfo; // only the reader fills the slots

    std::optional<IFD> _primary;
    std::optional<IFD> _exif;
    std::optional<IFD> _gps;
    std::optional<IFD> _thumbnail;
    std::optional<IFD> _interoperability;
};
