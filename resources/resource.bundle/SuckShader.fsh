// The capture effect's fragment stage: as u_time grows from 0 to 1 the photo
// is pulled into u_target, the parts near the target first, so it seems
// sucked into a point just below its bottom centre.
precision mediump float;
uniform sampler2D u_texture;
uniform float u_time;
uniform vec2 u_max_tex_coord;
uniform vec2 u_target;
varying vec2 v_texcoord;

void main() {
  float t = clamp(u_time, 0.0, 1.0);
  vec2 away = v_texcoord - u_target;
  float reach = length(away / u_max_tex_coord);
  // Each point reads from farther out as time goes on: the photo shrinks
  // toward the target, faster near it.
  float pull = 1.0 + t * t * 4.0 / (0.35 + reach);
  vec2 source = u_target + away * pull;
  if (source.x < 0.0 || source.y < 0.0 || source.x > u_max_tex_coord.x || source.y > u_max_tex_coord.y) {
    gl_FragColor = vec4(0.0);
  } else {
    gl_FragColor = texture2D(u_texture, source);
  }
}
