// ESLint for the play and maker pages' scripts (browser scripts) and these tests (Node modules).
import js from "@eslint/js";
import globals from "globals";

export default [
  js.configs.recommended,
  {
    files: ["puzzle/render/play/**/*.js", "puzzle/serve/page/**/*.js"],
    languageOptions: { sourceType: "script", globals: globals.browser },
  },
  {
    files: ["tests/browser/**/*.{js,mjs}"],
    // (Functions passed to the page run in the browser.)
    languageOptions: { sourceType: "module", globals: { ...globals.node, ...globals.browser } },
  },
  { ignores: ["tests/browser/node_modules/"] },
];
