// The UTM projection: its fixed points and zone rule, round trips, and PROJ (through GDAL)
// on both ellipsoids the readers use.
#include "terrain/inputs/projection/utm.h"

#include <gtest/gtest.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Multiplies degrees into radians. CUTM's conversions take and return radians, while ZoneOf takes
// degrees.
constexpr double kDeg = 3.14159265358979323846 / 180.0;

TEST(Utm, ConstructionZonesAndFixedPoints) {
  CUTM u;
  EXPECT_EQ(u.m_nZone, 12);
  EXPECT_EQ(u.m_strDatum, "NAD83");
  EXPECT_EQ(u.m_nKind, 6);
  // A zone's central meridian is 6 x zone - 183 degrees, so zone 12 gives 72 - 183 = -111.
  EXPECT_DOUBLE_EQ(u.m_dCentralMeridian, -111 * kDeg);
  EXPECT_NEAR(u.m_dB, 6356752.314245, 1e-5);
  double e, n, k;
  u.GeographicToUtm(e, n, k, -111 * kDeg, 45 * kDeg);
  // On the central meridian the easting is exactly the false easting and the scale factor exactly
  // 0.9996, so both are compared without a tolerance.
  EXPECT_DOUBLE_EQ(e, 500000.0);
  // The meridian arc to 45 degrees on this ellipsoid is 4984944.378 m.
  EXPECT_NEAR(n, 0.9996 * 4984944.378, 0.002);
  EXPECT_DOUBLE_EQ(k, 0.9996);

  // Zones are 6 degrees wide, counted from -180: (-75.5 + 180) / 6 = 17.4, which falls in zone 18.
  // 180 is the same meridian as -180 and must wrap to zone 1, not give 61.
  EXPECT_EQ(CUTM::ZoneOf(-75.5), 18);
  EXPECT_EQ(CUTM::ZoneOf(-180), 1);
  EXPECT_EQ(CUTM::ZoneOf(179.9), 60);
  EXPECT_EQ(CUTM::ZoneOf(180), 1);
  u.SetZone(CUTM::ZoneOf(-75.5));
  EXPECT_DOUBLE_EQ(u.m_dCentralMeridian, -75 * kDeg);

  // 100 m of meridian south of the equator (the meridian's radius there is a(1 - e2)):
  // the negative of the usual false-northing form, -10000000 + 0.9996 x 100.
  double lon, lat;
  const double south = -100.0 / 6335439.327;
  u.GeographicToUtm(e, n, k, -75 * kDeg, south);
  EXPECT_NEAR(n, -10000000.0 + 99.96, 0.01);
  // The inverse takes the northing before the easting, the reverse of the order in which
  // GeographicToUtm returns them. All are doubles, so a swap would still compile.
  u.UtmToGeographic(lon, lat, n, e);
  EXPECT_NEAR(lat, south, 1e-12);
  EXPECT_NEAR(lon, -75 * kDeg, 1e-12);
}

TEST(Utm, RoundTripsWithinAZone) {
  for (const char* datum : {"NAD83", "BESSEL"}) {
    CUTM u;
    if (std::string(datum) == "BESSEL") u.SetEllipsoid("BESSEL", 6377397.155, 299.1528128);
    // Zone 54 is centred on 6 x 54 - 183 = 141 degrees, the base of the longitudes below.
    u.SetZone(54);
    for (double lat = -70; lat <= 70; lat += 7.3)
      for (double dl = -3; dl <= 3; dl += 0.7) {
        double e, n, k, lon, back;
        const double l = (141 + dl) * kDeg, p = lat * kDeg;
        u.GeographicToUtm(e, n, k, l, p);
        u.UtmToGeographic(lon, back, n, e);
        // A millimetre is about 1.6e-10 radians.
        EXPECT_NEAR(lon, l, 1e-11) << datum << " " << lat << " " << dl;
        EXPECT_NEAR(back, p, 1e-11) << datum << " " << lat << " " << dl;
      }
  }
}

// unique_ptr<void> has no usable default deleter, so each kind of GDAL handle gets one that casts
// back to its own type.
struct SrsDeleter {
  void operator()(void* s) const {
    OSRDestroySpatialReference(static_cast<OGRSpatialReferenceH>(s));
  }
};
struct CtDeleter {
  void operator()(void* c) const {
    OCTDestroyCoordinateTransformation(static_cast<OGRCoordinateTransformationH>(c));
  }
};

// Returns an owned handle. A failed import is recorded with EXPECT because ASSERT can't be used in
// a function that returns a value.
std::unique_ptr<void, SrsDeleter> Srs(const std::string& proj) {
  OGRSpatialReferenceH s = OSRNewSpatialReference(nullptr);
  EXPECT_EQ(OSRImportFromProj4(s, proj.c_str()), OGRERR_NONE) << proj;
  // Keeps x as longitude and y as latitude, the order in which the test fills them.
  OSRSetAxisMappingStrategy(s, OAMS_TRADITIONAL_GIS_ORDER);
  return std::unique_ptr<void, SrsDeleter>(s);
}

TEST(Utm, AgreesWithProj) {
  struct Ellipsoid {
    const char* datum;
    const char* ellps;
    double a, inverseFlattening;
  } ellipsoids[] = {{"NAD83", "GRS80", 6378137.0, 298.257223563},
                    {"BESSEL", "bessel", 6377397.155, 299.1528128}};
  int compared = 0;
  for (const Ellipsoid& el : ellipsoids) {
    CUTM u;
    u.SetEllipsoid(el.datum, el.a, el.inverseFlattening);
    auto geographic = Srs(std::string("+proj=longlat +ellps=") + el.ellps + " +no_defs");
    for (int zone : {12, 18, 31, 54}) {
      u.SetZone(zone);
      const double cm = 6.0 * zone - 183.0;
      for (bool south : {false, true}) {
        auto utm = Srs("+proj=utm +zone=" + std::to_string(zone) + (south ? " +south" : "") +
                       " +ellps=" + el.ellps + " +units=m +no_defs");
        std::unique_ptr<void, CtDeleter> ct(
            OCTNewCoordinateTransformation(static_cast<OGRSpatialReferenceH>(geographic.get()),
                                           static_cast<OGRSpatialReferenceH>(utm.get())));
        ASSERT_TRUE(ct);
        for (double lat = 20; lat <= 70; lat += 6.25)
          for (double dl : {-3.0, -2.2, -0.9, 0.0, 0.35, 1.7, 3.0}) {
            const double phi = south ? -lat : lat, lambda = cm + dl;
            // OCTTransform works in place: x and y go in as degrees and come out as easting and
            // northing.
            double x = lambda, y = phi;
            ASSERT_TRUE(OCTTransform(static_cast<OGRCoordinateTransformationH>(ct.get()), 1, &x, &y,
                                     nullptr));
            double e, n, k;
            u.GeographicToUtm(e, n, k, lambda * kDeg, phi * kDeg);
            // PROJ adds 10000000 in the south where CUTM gives the negative of that form, so
            // 9999900.04 from PROJ matches -9999900.04 here.
            const double projNorthing = south ? -y : y;
            EXPECT_NEAR(e, x, 0.005) << el.datum << " zone " << zone << " " << phi << " " << lambda;
            EXPECT_NEAR(n, projNorthing, 0.005)
                << el.datum << " zone " << zone << " " << phi << " " << lambda;
            double lon, lat2;
            // The inverse is fed PROJ's coordinates rather than CUTM's own, so errors that cancel
            // in a round trip still show.
            u.UtmToGeographic(lon, lat2, projNorthing, x);
            EXPECT_NEAR(lon / kDeg, lambda, 1e-7) << el.datum << " " << phi << " " << lambda;
            EXPECT_NEAR(lat2 / kDeg, phi, 1e-7) << el.datum << " " << phi << " " << lambda;
            ++compared;
          }
      }
    }
  }
  // Shows that the loops really ran: 2 ellipsoids x 4 zones x 2 hemispheres x 9 latitudes x 7
  // offsets make 1008 points.
  EXPECT_GT(compared, 400);
}

}  // namespace
