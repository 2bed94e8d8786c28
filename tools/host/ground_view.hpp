// The ground plane the `scene` verb looks at: a camera above the plane
// y = 0, the texture laid on it with one copy every `period` world units,
// a sky above the horizon and a haze that fades far ground into the
// horizon's colour. Only geometry and colours live here; sampling the
// texture is the verb's business, so a program that knows the texture
// exactly can draw the same view without the plug-in.
#pragma once

#include <cmath>
#include <optional>

namespace dorlin::host {

struct ground_view {
    int width = 960, height = 540;
    double period = 4.0;     // world units covered by one copy of the texture
    double pitch = 22.0;     // degrees the camera looks down
    double yaw = 30.0;       // degrees the plane is turned under the camera
};

struct colour {
    double r = 0, g = 0, b = 0;
};
inline colour operator+(colour a, colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline colour operator*(colour a, double k) { return {a.r * k, a.g * k, a.b * k}; }

// The camera sits at eye_height above the plane y = 0.
class ground_camera {
public:
    static constexpr double field_of_view = 55.0; // vertical, degrees
    static constexpr double eye_height = 1.6;

    explicit ground_camera(const ground_view& v)
        : width_(v.width), height_(v.height), period_(v.period), cos_pitch_(std::cos(v.pitch * pi / 180)),
          sin_pitch_(std::sin(v.pitch * pi / 180)), cos_yaw_(std::cos(v.yaw * pi / 180)),
          sin_yaw_(std::sin(v.yaw * pi / 180)), half_height_(std::tan(field_of_view * pi / 360)),
          aspect_(double(v.width) / double(v.height))
    {
    }

    struct hit {
        float u, v;       // texture coordinates, before the plug-in wraps them
        double distance;  // along the ray, for the haze
    };

    // The ray through screen position (sx, sy) in pixels, turned into world
    // space; its height component, which depends on sy alone, tells sky
    // from ground.
    void ray(double sx, double sy, double d[3]) const
    {
        double cx = (2 * sx / width_ - 1) * half_height_ * aspect_;
        double cy = (1 - 2 * sy / height_) * half_height_;
        double y = cy * cos_pitch_ - sin_pitch_;
        double z = cy * sin_pitch_ + cos_pitch_;
        d[0] = cx * cos_yaw_ + z * sin_yaw_;
        d[1] = y;
        d[2] = -cx * sin_yaw_ + z * cos_yaw_;
    }

    // Where the ray through (sx, sy) meets the plane, in texture
    // coordinates as doubles, and how far along the ray; false above the
    // horizon.
    bool ground(double sx, double sy, double& u, double& v, double& distance) const
    {
        double d[3];
        ray(sx, sy, d);
        if (d[1] >= -1e-9) return false;
        double t = eye_height / -d[1];
        // One period spans the texture square's width of 2; far is texture
        // up, so the texture stands upright to the viewer.
        u = 2 * t * d[0] / period_;
        v = 2 * t * d[2] / period_;
        distance = t * std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        return true;
    }

    std::optional<hit> trace(double sx, double sy) const
    {
        double u, v, distance;
        if (!ground(sx, sy, u, v, distance)) return std::nullopt;
        return hit{float(u), float(v), distance};
    }

    // How high above the horizon the ray through (sx, sy) points, -1..1.
    double elevation(double sx, double sy) const
    {
        double d[3];
        ray(sx, sy, d);
        return d[1] / std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    }

private:
    static constexpr double pi = 3.14159265358979323846;
    int width_, height_;
    double period_, cos_pitch_, sin_pitch_, cos_yaw_, sin_yaw_, half_height_, aspect_;
};

inline constexpr colour sky_zenith{0.32, 0.52, 0.82};
inline constexpr colour sky_horizon{0.86, 0.90, 0.95};
inline constexpr colour ground_base{0.36, 0.34, 0.31}; // under transparent texture parts
inline constexpr double haze_distance = 60.0;

inline colour sky(double elevation)
{
    double k = std::pow(std::fmin(std::fmax(elevation, 0.0), 1.0), 0.6);
    return sky_horizon * (1 - k) + sky_zenith * k;
}

// How much of the ground's own colour reaches the eye from `distance`
// away; the rest is the horizon's colour.
inline double clearness(double distance) { return std::exp(-distance / haze_distance); }

} // namespace dorlin::host
